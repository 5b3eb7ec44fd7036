#include "core/short_date.h"

#include "core/text_helpers.h"

#include <optional>
#include <vector>

namespace zvit {
namespace {

enum class DatePart { Day, Month, Year, Separator };

struct FormatToken {
    DatePart part;
    std::string separator;  // for DatePart::Separator
    int letters = 0;        // the length of a d, M or y run
};

std::optional<DatePart> PartOfLetter(char letter) {
    switch (letter) {
        case 'd': return DatePart::Day;
        case 'M': return DatePart::Month;
        case 'y': return DatePart::Year;
        default: return std::nullopt;
    }
}

std::vector<FormatToken> Tokens(const std::string& format) {
    std::vector<FormatToken> tokens;
    for (std::size_t at = 0; at < format.size();) {
        const auto part = PartOfLetter(format[at]);
        std::size_t end = at;
        if (part) {
            while (end < format.size() && format[end] == format[at]) ++end;
            tokens.push_back({*part, {}, static_cast<int>(end - at)});
        } else {
            while (end < format.size() && !PartOfLetter(format[end])) ++end;
            tokens.push_back({DatePart::Separator, format.substr(at, end - at)});
        }
        at = end;
    }
    return tokens;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The year a two-digit year stands for in Windows' default century window 1930 … 2029.
int FullYear(int twoDigitYear) { return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

}  // namespace

bool IsShortDate(const std::string& text, const std::string& shortDateFormat) {
    const std::string date = TrimControls(text);
    int day = 0;
    int month = 0;
    int year = 0;
    std::size_t at = 0;
    for (const FormatToken& token : Tokens(shortDateFormat)) {
        if (token.part == DatePart::Separator) {
            if (date.compare(at, token.separator.size(), token.separator) != 0) return false;
            at += token.separator.size();
            continue;
        }
        // Names of months and weekdays (MMM, ddd) are not read.
        if (token.letters > (token.part == DatePart::Year ? 4 : 2)) return false;
        const bool fourDigitYear = token.part == DatePart::Year && token.letters > 2;
        const std::size_t minDigits = token.part == DatePart::Year ? (fourDigitYear ? 4 : 2) : 1;
        const std::size_t maxDigits = fourDigitYear ? 4 : 2;
        std::size_t digits = 0;
        int value = 0;
        while (at < date.size() && digits < maxDigits && date[at] >= '0' && date[at] <= '9') {
            value = value * 10 + (date[at++] - '0');
            ++digits;
        }
        if (digits < minDigits) return false;
        switch (token.part) {
            case DatePart::Day: day = value; break;
            case DatePart::Month: month = value; break;
            default: year = fourDigitYear ? value : FullYear(value); break;
        }
    }
    if (at != date.size()) return false;
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

}  // namespace zvit
