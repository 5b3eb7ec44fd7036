#pragma once

#include <array>
#include <string>

namespace zvit::platform {

// The names of months and days in the user's language (UTF-8); English, as
// the C locale has them, unless the regional settings give others.
struct DateNames {
    // As a month is named by itself ("січень"), and as it follows a day
    // number ("5 січня"), where the language inflects it.
    std::array<std::string, 12> months = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 12> monthsAfterDay = months;
    std::array<std::string, 12> shortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> shortMonthsAfterDay = shortMonths;
    // Sunday first.
    std::array<std::string, 7> days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> shortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
};

// The user's regional number and date conventions, read once at start and
// handed to the functions that need them.
struct RegionalSettings {
    char decimalSeparator = ',';
    std::string groupSeparator = "\xC2\xA0";     // UTF-8
    std::string shortDateFormat = "dd.MM.yyyy";  // Windows notation: d, M, y
    DateNames dateNames = {};
};

// Windows: the user's locale. Elsewhere: the locale named by LC_ALL, else
// LC_NUMERIC (numbers) or LC_TIME (dates and their names), else LANG; the
// names come from the C library's locale data, English where the system
// lacks that locale.
RegionalSettings ReadRegionalSettings();

}  // namespace zvit::platform
