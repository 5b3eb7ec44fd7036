#include "platform/regional_settings.h"

#include "win32/wide_text.h"

#include <windows.h>

namespace zvit::platform {
namespace {

std::string UserLocaleInfo(LCTYPE item, const std::string& fallback) {
    wchar_t buffer[128];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, 128);
    if (length <= 1) return fallback;
    return win32::ToUtf8(std::wstring(buffer, static_cast<std::size_t>(length - 1)));
}

// The user locale's names; LOCALE_RETURN_GENITIVE_NAMES asks for the form
// that follows a day number, where the language has one.
DateNames UserDateNames() {
    DateNames names;
    for (int i = 0; i < 12; ++i) {
        const LCTYPE month = LOCALE_SMONTHNAME1 + i;
        const LCTYPE shortMonth = LOCALE_SABBREVMONTHNAME1 + i;
        names.months[i] = UserLocaleInfo(month, names.months[i]);
        names.monthsAfterDay[i] = UserLocaleInfo(month | LOCALE_RETURN_GENITIVE_NAMES, names.months[i]);
        names.shortMonths[i] = UserLocaleInfo(shortMonth, names.shortMonths[i]);
        names.shortMonthsAfterDay[i] = UserLocaleInfo(shortMonth | LOCALE_RETURN_GENITIVE_NAMES, names.shortMonths[i]);
    }
    // Windows counts the days from Monday (LOCALE_SDAYNAME1), the names here from Sunday.
    for (int i = 0; i < 7; ++i) {
        const int fromMonday = (i + 6) % 7;
        names.days[i] = UserLocaleInfo(LOCALE_SDAYNAME1 + fromMonday, names.days[i]);
        names.shortDays[i] = UserLocaleInfo(LOCALE_SABBREVDAYNAME1 + fromMonday, names.shortDays[i]);
    }
    return names;
}

}  // namespace

RegionalSettings ReadRegionalSettings() {
    RegionalSettings settings;
    const std::string decimal = UserLocaleInfo(LOCALE_SDECIMAL, ".");
    settings.decimalSeparator = decimal.size() == 1 ? decimal[0] : '.';
    settings.groupSeparator = UserLocaleInfo(LOCALE_STHOUSAND, ",");
    settings.shortDateFormat = UserLocaleInfo(LOCALE_SSHORTDATE, "dd.MM.yyyy");
    settings.dateNames = UserDateNames();
    return settings;
}

}  // namespace zvit::platform
