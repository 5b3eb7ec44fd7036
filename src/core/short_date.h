#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zvit {

// True when the text, blanks and control characters at its ends aside, is a
// real calendar date written in the short date format of the regional
// settings (Windows notation: runs of d, M and y between separators, as in
// "dd.MM.yyyy"). Day and month take one or two digits, the year as many as
// the format gives (yy: two, yyyy: four). 31.02.2020 is no date; a format
// that names the month or the weekday matches nothing.
bool IsShortDate(const std::string& text, const std::string& shortDateFormat);

struct CalendarDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// The date IsShortDate takes; nothing for a text it refuses.
std::optional<CalendarDate> ReadShortDate(const std::string& text, const std::string& shortDateFormat);

// The form's own date format, whatever the regional settings: дд.мм.рррр.
inline constexpr const char* kFormDateFormat = "dd.MM.yyyy";

// The date as the form writes it: "05.07.2021", "01.04.0202".
std::string FormDateText(const CalendarDate& date);

// A whole date written in the form's format or in the short date format of
// the regional settings; nothing for any other text.
std::optional<CalendarDate> ReadWholeDate(const std::string& text, const std::string& shortDateFormat);

// The same date as the form writes it.
std::optional<std::string> FormDate(const std::string& text, const std::string& shortDateFormat);

// A year written as four digits ("2026"), as the reporting year and a
// valuation's year are given; nothing for any other text.
std::optional<int> FourDigitYear(std::string_view text);

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);  // month 1 … 12

// Why a date that IsShortDate refuses is not sent, naming the format in the
// letters the user reads: "дата не є повною датою у форматі дд.мм.рррр".
std::string NotAWholeDateReason(const std::string& shortDateFormat);

}  // namespace zvit
