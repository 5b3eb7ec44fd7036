#include "core/short_date.h"

#include "core/text_helpers.h"

#include <algorithm>

namespace zvit {
namespace {

bool IsDateLetter(char c) { return c == 'd' || c == 'M' || c == 'y'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The year a two-digit year stands for in Windows' default century window 1930 … 2029.
int FullYear(int twoDigitYear) { return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

}  // namespace

std::optional<int> FourDigitYear(std::string_view text) {
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    int year = 0;
    for (const char digit : text) year = year * 10 + (digit - '0');
    return year;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string FormDateText(const CalendarDate& date) {
    const auto twoDigits = [](int value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    // рррр: a year before 1000 too, whose zeros tell it from a later one.
    std::string year = std::to_string(date.year);
    year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
    return twoDigits(date.day) + "." + twoDigits(date.month) + "." + year;
}

std::optional<CalendarDate> ReadWholeDate(const std::string& text, const std::string& shortDateFormat) {
    std::optional<CalendarDate> date = ReadShortDate(text, kFormDateFormat);
    return date ? date : ReadShortDate(text, shortDateFormat);
}

std::optional<std::string> FormDate(const std::string& text, const std::string& shortDateFormat) {
    const std::optional<CalendarDate> date = ReadWholeDate(text, shortDateFormat);
    if (!date) return std::nullopt;
    return FormDateText(*date);
}

bool IsShortDate(const std::string& text, const std::string& shortDateFormat) {
    return ReadShortDate(text, shortDateFormat).has_value();
}

std::optional<CalendarDate> ReadShortDate(const std::string& text, const std::string& shortDateFormat) {
    const std::string date = TrimControls(text);
    int day = 0;
    int month = 0;
    int year = 0;
    std::size_t at = 0;
    for (std::size_t f = 0; f < shortDateFormat.size();) {
        const char letter = shortDateFormat[f];
        if (!IsDateLetter(letter)) {
            if (at >= date.size() || date[at] != letter) return std::nullopt;
            ++at;
            ++f;
            continue;
        }
        std::size_t letters = 0;
        for (; f < shortDateFormat.size() && shortDateFormat[f] == letter; ++f) ++letters;
        // Names of months and weekdays (MMM, ddd) are not read.
        if (letters > (letter == 'y' ? 4u : 2u)) return std::nullopt;
        const bool fourDigitYear = letter == 'y' && letters > 2;
        const std::size_t minDigits = letter == 'y' ? (fourDigitYear ? 4 : 2) : 1;
        const std::size_t maxDigits = fourDigitYear ? 4 : 2;
        std::size_t digits = 0;
        int value = 0;
        for (; at < date.size() && digits < maxDigits && IsDigit(date[at]); ++at, ++digits) {
            value = value * 10 + (date[at] - '0');
        }
        if (digits < minDigits) return std::nullopt;
        if (letter == 'd') day = value;
        if (letter == 'M') month = value;
        if (letter == 'y') year = fourDigitYear ? value : FullYear(value);
    }
    if (at != date.size()) return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return std::nullopt;
    return CalendarDate{day, month, year};
}

std::string NotAWholeDateReason(const std::string& shortDateFormat) {
    std::string format;
    for (const char c : shortDateFormat) {
        switch (c) {
            case 'd': format += "д"; break;
            case 'M': format += "м"; break;
            case 'y': format += "р"; break;
            default: format += c;
        }
    }
    return "дата не є повною датою у форматі " + format;
}

}  // namespace zvit
