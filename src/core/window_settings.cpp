#include "core/window_settings.h"

namespace zvit {
namespace {

constexpr const char* kLeftKey = "Left";
constexpr const char* kTopKey = "Top";
constexpr const char* kHeightKey = "Height";
constexpr const char* kWidthKey = "Width";

}  // namespace

std::optional<WindowBounds> ReadWindowBounds(const IniFile& settings, const WindowSection& section) {
    if (settings.ReadInteger(section.name, kLeftKey, -1) == -1) return std::nullopt;
    WindowBounds bounds;
    bounds.left = settings.ReadInteger(section.name, kLeftKey, 0);
    bounds.top = settings.ReadInteger(section.name, kTopKey, 0);
    bounds.height = settings.ReadInteger(section.name, kHeightKey, section.defaultHeight);
    bounds.width = settings.ReadInteger(section.name, kWidthKey, section.defaultWidth);
    if (section.maximizedKey != nullptr)
        bounds.maximized = settings.ReadBool(section.name, section.maximizedKey, false);
    return bounds;
}

void WriteWindowBounds(IniFile& settings, const WindowSection& section, const WindowBounds& bounds) {
    settings.WriteInteger(section.name, kLeftKey, bounds.left);
    settings.WriteInteger(section.name, kTopKey, bounds.top);
    settings.WriteInteger(section.name, kHeightKey, bounds.height);
    settings.WriteInteger(section.name, kWidthKey, bounds.width);
    if (section.maximizedKey != nullptr) settings.WriteBool(section.name, section.maximizedKey, bounds.maximized);
}

std::string SettingsIniPath(const std::string& programDir) { return programDir + "SETTINGS.INI"; }

std::string FirmSettingsIniPath(const std::string& programDir) { return programDir + "FIRM_SETTINGS.INI"; }

}  // namespace zvit
