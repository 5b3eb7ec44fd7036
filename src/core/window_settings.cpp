#include "core/window_settings.h"

namespace zvit {

std::optional<WindowBounds> ReadWindowBounds(const IniFile& settings, const WindowSection& section) {
    if (settings.ReadInteger(section.name, "Left", -1) == -1) return std::nullopt;
    WindowBounds bounds;
    bounds.left = settings.ReadInteger(section.name, "Left", 0);
    bounds.top = settings.ReadInteger(section.name, "Top", 0);
    bounds.height = settings.ReadInteger(section.name, "Height", section.defaultHeight);
    bounds.width = settings.ReadInteger(section.name, "Width", section.defaultWidth);
    return bounds;
}

void WriteWindowBounds(IniFile& settings, const WindowSection& section, const WindowBounds& bounds) {
    settings.WriteInteger(section.name, "Left", bounds.left);
    settings.WriteInteger(section.name, "Top", bounds.top);
    settings.WriteInteger(section.name, "Height", bounds.height);
    settings.WriteInteger(section.name, "Width", bounds.width);
}

std::string SettingsIniPath(const std::string& programDir) { return programDir + "SETTINGS.INI"; }

std::string FirmSettingsIniPath(const std::string& programDir) { return programDir + "FIRM_SETTINGS.INI"; }

}  // namespace zvit
