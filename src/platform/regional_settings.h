#pragma once

#include <string>

namespace zvit::platform {

// The user's regional number and date conventions, read once at start and
// handed to the functions that need them.
struct RegionalSettings {
    char decimalSeparator = ',';
    std::string groupSeparator = "\xC2\xA0";  // UTF-8
    std::string shortDateFormat = "dd.MM.yyyy";  // Windows notation: d, M, y
};

// Windows: the user's locale. Elsewhere: the locale named by LC_ALL, else
// LC_NUMERIC (numbers) or LC_TIME (dates), else LANG.
RegionalSettings ReadRegionalSettings();

}  // namespace zvit::platform
