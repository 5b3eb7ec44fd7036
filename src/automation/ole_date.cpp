#include "automation/ole_date.h"

#include <cmath>
#include <cstdio>

namespace zvit::automation {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
// 30 December 1899 counted from 1 January 1970.
constexpr long long kEpochShift = -25569;

// Days since 1 January 1970 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

void CivilFromDays(long long days, CalendarDateTime& moment) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    moment.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    moment.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    moment.year = static_cast<int>(static_cast<long long>(yearOfEra) + era * 400 + (moment.month <= 2 ? 1 : 0));
}

std::string Padded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

Date DateFromCalendar(const CalendarDateTime& moment) {
    const long long days =
        DaysFromCivil(moment.year, static_cast<unsigned>(moment.month), static_cast<unsigned>(moment.day)) -
        kEpochShift;
    const double fraction = (moment.hour * 3600 + moment.minute * 60 + moment.second) / double(kSecondsPerDay);
    return {days >= 0 ? days + fraction : days - fraction};
}

bool IsCalendarMoment(const CalendarDateTime& moment) {
    if (moment.month < 1 || moment.month > 12 || moment.day < 1 || moment.hour < 0 || moment.hour > 23 ||
        moment.minute < 0 || moment.minute > 59 || moment.second < 0 || moment.second > 59) {
        return false;
    }
    // A day past the month's end comes back as a day of the next month.
    return CalendarFromDate(DateFromCalendar(moment)).day == moment.day;
}

CalendarDateTime CalendarFromDate(Date date) {
    const double wholeDays = std::trunc(date.serial);
    auto seconds = static_cast<long long>(std::llround(std::fabs(date.serial - wholeDays) * kSecondsPerDay));
    auto days = static_cast<long long>(wholeDays);
    if (seconds == kSecondsPerDay) {
        seconds = 0;
        days += date.serial >= 0 ? 1 : -1;
    }
    CalendarDateTime moment;
    CivilFromDays(days + kEpochShift, moment);
    moment.hour = static_cast<int>(seconds / 3600);
    moment.minute = static_cast<int>(seconds / 60 % 60);
    moment.second = static_cast<int>(seconds % 60);
    return moment;
}

std::string FormatShortDate(const CalendarDateTime& moment, const std::string& shortDateFormat) {
    std::string text;
    for (std::size_t i = 0; i < shortDateFormat.size();) {
        const char letter = shortDateFormat[i];
        if (letter == '\'') {
            const auto closing = shortDateFormat.find('\'', i + 1);
            const auto end = closing == std::string::npos ? shortDateFormat.size() : closing;
            text += shortDateFormat.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < shortDateFormat.size() && shortDateFormat[i + run] == letter) ++run;
        if (letter == 'd') {
            text += run == 1 ? std::to_string(moment.day) : Padded(moment.day, 2);
        } else if (letter == 'M') {
            text += run == 1 ? std::to_string(moment.month) : Padded(moment.month, 2);
        } else if (letter == 'y') {
            text += run <= 2 ? Padded(moment.year % 100, 2) : Padded(moment.year, 4);
        } else {
            text.append(run, letter);
        }
        i += run;
    }
    return text;
}

}  // namespace zvit::automation
