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

}  // namespace

RegionalSettings ReadRegionalSettings() {
    RegionalSettings settings;
    const std::string decimal = UserLocaleInfo(LOCALE_SDECIMAL, ".");
    settings.decimalSeparator = decimal.size() == 1 ? decimal[0] : '.';
    settings.groupSeparator = UserLocaleInfo(LOCALE_STHOUSAND, ",");
    settings.shortDateFormat = UserLocaleInfo(LOCALE_SSHORTDATE, "dd.MM.yyyy");
    return settings;
}

}  // namespace zvit::platform
