#pragma once

#include "core/ini_file.h"

#include <optional>
#include <string>

namespace zvit {

// The three windows that keep a section of SETTINGS.INI, with the size they
// take when "Left" is present but "Height" or "Width" is missing, and the key
// that says whether the window was left maximised, for a window that can be.
struct WindowSection {
    const char* name;
    int defaultHeight;
    int defaultWidth;
    const char* maximizedKey = nullptr;
};

// The main window's "FullScreen", once always 0, says it was left maximised.
inline constexpr WindowSection kMainWindowSection{"FormZvitIzXLS", 10, 10, "FullScreen"};
inline constexpr WindowSection kOptionsDialogSection{"FormZvit", 281, 568};
inline constexpr WindowSection kSvodWindowSection{"FormSvod", 410, 410};

// A window's place and size as it stands when not maximised, and whether it is.
struct WindowBounds {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    bool maximized = false;

    bool operator==(const WindowBounds&) const = default;
};

// The saved bounds of a window. Nothing when "Left" is missing or exactly -1:
// the window then goes to 0, 0 and nothing else of its section is read.
std::optional<WindowBounds> ReadWindowBounds(const IniFile& settings, const WindowSection& section);

// "Left", "Top", "Height", "Width" in this order, then whether it is maximised
// where the section keeps that; the window adds its own keys after.
void WriteWindowBounds(IniFile& settings, const WindowSection& section, const WindowBounds& bounds);

// Where the two settings files live.
std::string SettingsIniPath(const std::string& programDir);
std::string FirmSettingsIniPath(const std::string& programDir);

}  // namespace zvit
