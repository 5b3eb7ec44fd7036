// Date and time sections: serial day numbers shown as dates and times.
#include "workbook/section_rendering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace zvit::workbook {
namespace {

constexpr double kLastSerial = 2958466;  // 10000-01-01: Excel shows no later date
constexpr std::int64_t kSecondsPerDay = 86400;

// A plain calendar triple rather than a checked date: DateOfSerialDay also puts day 0 and 29
// February 1900 in it.
struct CivilDate {
    int year;
    int month;
    int day;
};

// The proleptic Gregorian date `days` after 1970-01-01.
CivilDate FromDaysSinceEpoch(std::int64_t days) {
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so it never
    // shifts the months before it. Traced for 1970-01-01: 0 becomes 719468, era 4, dayOfEra
    // 135080, yearOfEra 369, dayOfYear 306, shiftedMonth 10, which gives day 1, month 1 and year
    // 369 + 1600 + 1.
    days += 719468;
    // An era is 400 years, or 146097 days. Integer division truncates towards zero, so negative
    // days are lowered first to land in the era below.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives 0 to 399 even on the
    // last day of a leap year.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, each run of five months has 153 days (31, 30, 31, 30, 31), so this linear
    // formula finds the month, 0 for March, without a table.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a March-based year, so they belong to the next calendar year.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

constexpr std::int64_t kDays1899To1970 = 25569;  // serial of 1970-01-01 in the 1900 system
constexpr std::int64_t kDays1904To1970 = 24107;  // serial of 1970-01-01 in the 1904 system

// Excel's 1900 system counts 1900-02-29, a day that never was, as serial
// 60, and shows serial 0 as 1900-01-00; the 1904 system starts at 1904-01-01.
CivilDate DateOfSerialDay(std::int64_t day, DateSystem system) {
    if (system == DateSystem::k1904) return FromDaysSinceEpoch(day - kDays1904To1970);
    // Month 1 rather than 0 keeps the month a valid index for MonthName.
    if (day == 0) return {1900, 1, 0};
    if (day == 60) return {1900, 2, 29};
    // Before the invented day the serials run one behind the later ones: 59 becomes -25509,
    // 1900-02-28, while 61 becomes -25508, 1900-03-01.
    if (day < 60) return FromDaysSinceEpoch(day + 1 - kDays1899To1970);
    return FromDaysSinceEpoch(day - kDays1899To1970);
}

int WeekdayOfSerialDay(std::int64_t day, DateSystem system) {  // 0 = Sunday
    // Counts the invented 29 February too, so serial 1 is a Sunday although 1900-01-01 was a
    // Monday; from serial 61, a Thursday, names and calendar agree. In the 1904 system serial 0
    // gives 5, a Friday. The day must not be negative, or the remainder would be too.
    return static_cast<int>((day + (system == DateSystem::k1904 ? 5 : 6)) % 7);
}

std::string Padded(std::int64_t value, int width) {
    std::string text = std::to_string(value);
    // Only ever lengthens: a value wider than `width` keeps all its digits, which elapsed hours
    // rely on.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// "AM/PM" -> "AM" or "PM"; "a/p" -> "a" or "p".
std::string MarkerText(const std::string& marker, bool afternoon) {
    // Without a slash both branches return the whole marker, since npos + 1 wraps to 0.
    const std::size_t slash = marker.find('/');
    return afternoon ? marker.substr(slash + 1) : marker.substr(0, slash);
}

// The separator of the regional short date ("." of dd.MM.yyyy), which a
// bare "/" in a date format stands for, as in Excel.
std::string RegionalDateSeparator(const std::string& shortDatePattern) {
    // Skips the pattern's letters and quotes; only the first character after them is taken, so "d.
    // M. yyyy" gives "." without its space.
    const std::size_t at = shortDatePattern.find_first_not_of("dMyg'");
    if (at == std::string::npos) return "/";
    std::size_t length = 1;
    while (at + length < shortDatePattern.size() &&
           (static_cast<unsigned char>(shortDatePattern[at + length]) & 0xC0) == 0x80) {
        // Takes in the UTF-8 continuation bytes, so a separator of several bytes is not cut.
        ++length;
    }
    return shortDatePattern.substr(at, length);
}

// The first character of a UTF-8 text.
std::string_view FirstCharacter(std::string_view text) {
    std::size_t length = text.empty() ? 0 : 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

// mmm: the abbreviated name; mmmm: the full name; mmmmm: its first letter.
std::string_view MonthName(const platform::DateNames& names, const FormatToken& token, int month) {
    // `month` must be 1 to 12. The returned view points into `names` and is valid only as long as
    // they are.
    const auto index = static_cast<std::size_t>(month - 1);
    const std::string& full = (token.afterDay ? names.monthsAfterDay : names.months)[index];
    if (token.width == 3) return (token.afterDay ? names.shortMonthsAfterDay : names.shortMonths)[index];
    return token.width == 4 ? std::string_view(full) : FirstCharacter(full);
}

// The widest sub-second token decides the unit FormatDateSection rounds to; 0 means whole seconds.
int SubSecondDigits(const FormatSection& section) {
    int digits = 0;
    for (const FormatToken& token : section.tokens) {
        if (token.type == TokenType::SubSecond) digits = std::max(digits, token.width);
    }
    return digits;
}

}  // namespace

std::string FormatDateSection(const FormatSection& section, double serial, const DisplaySettings& settings) {
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(serial >= 0 && serial < kLastSerial)) return "########";

    // Round once, at the finest unit shown, so that 23:59:59.7 becomes the
    // next day's 00:00:00 rather than 23:59:60.
    const int subDigits = SubSecondDigits(section);
    const auto unitsPerSecond = static_cast<std::int64_t>(std::pow(10, subDigits));
    // The whole time as one integer in the finest unit: 0.5 is 43200 without sub-seconds and
    // 4320000 with two digits. Day, hour, minute and second are all taken from it, so a carry
    // reaches each of them.
    const auto units = static_cast<std::int64_t>(std::llround(serial * kSecondsPerDay * unitsPerSecond));
    const std::int64_t totalSeconds = units / unitsPerSecond;
    const std::int64_t day = totalSeconds / kSecondsPerDay;
    const std::int64_t secondOfDay = totalSeconds % kSecondsPerDay;
    const CivilDate date = DateOfSerialDay(day, settings.dateSystem);
    const int hour = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>(secondOfDay / 60 % 60);
    const int second = static_cast<int>(secondOfDay % 60);

    std::string text;
    for (const FormatToken& token : section.tokens) {
        switch (token.type) {
            case TokenType::Literal: text += token.text; break;
            case TokenType::DateSeparator: text += RegionalDateSeparator(settings.regional.shortDateFormat); break;
            case TokenType::Year: text += token.width == 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4); break;
            case TokenType::Month:
                text += token.width <= 2 ? Padded(date.month, token.width)
                                         : std::string(MonthName(settings.regional.dateNames, token, date.month));
                break;
            case TokenType::Day:
                if (token.width <= 2) {
                    text += Padded(date.day, token.width);
                } else {
                    // Taken from the serial, not from the date, so the invented days have a
                    // weekday as well.
                    const auto weekday = static_cast<std::size_t>(WeekdayOfSerialDay(day, settings.dateSystem));
                    const platform::DateNames& names = settings.regional.dateNames;
                    text += token.width == 3 ? names.shortDays[weekday] : names.days[weekday];
                }
                break;
            case TokenType::Hour:
                // On the twelve-hour clock both 0 and 12 show as 12, and 13 shows as 1.
                text += Padded(section.twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, token.width);
                break;
            case TokenType::Minute: text += Padded(minute, token.width); break;
            case TokenType::Second: text += Padded(second, token.width); break;
            case TokenType::SubSecond:
                text += settings.regional.decimalSeparator;
                // A token narrower than the widest is cut, not rounded again: 57 thousandths are
                // padded to "057", and a token of width 2 shows "05".
                text += Padded(units % unitsPerSecond, subDigits).substr(0, static_cast<std::size_t>(token.width));
                break;
            case TokenType::AmPm: text += MarkerText(token.text, hour >= 12); break;
            // Elapsed units count from serial 0 and do not wrap at a day: 1.5 shows 36 hours.
            case TokenType::ElapsedHours: text += Padded(totalSeconds / 3600, token.width); break;
            case TokenType::ElapsedMinutes: text += Padded(totalSeconds / 60, token.width); break;
            case TokenType::ElapsedSeconds: text += Padded(totalSeconds, token.width); break;
            default: break;
        }
    }
    return text;
}

}  // namespace zvit::workbook
