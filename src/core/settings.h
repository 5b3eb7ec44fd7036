#pragma once

#include "core/ini_file.h"

#include <functional>
#include <string>

namespace zvit {

class UserInterface;

// The keys of the main window's section besides its place.
inline constexpr const char* kFirmNameKey = "firm_name";
inline constexpr const char* kArcPathKey = "ArcPath";
inline constexpr const char* kFullScreenKey = "FullScreen";

// SETTINGS.INI of the program folder: read once when the run starts and
// handed to every window and command that reads or writes it.
class Settings {
public:
    explicit Settings(const std::string& programDir);

    const IniFile& Ini() const { return ini_; }

    // The firm last chosen in the main window.
    std::string FirmName() const;
    std::string ArcPath() const;

    // Reads the file again, for a window that shows what is saved on every showing.
    void Reload();

    // Makes the change to the file as it stands on disk and replaces the
    // file; a file that cannot be written is told to the user, and the run goes on.
    void SaveOrTell(const std::function<void(IniFile&)>& change, UserInterface& ui);

private:
    IniFile ini_;
};

}  // namespace zvit
