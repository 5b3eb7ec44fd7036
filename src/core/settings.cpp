#include "core/settings.h"

#include "core/errors.h"
#include "core/user_interface.h"
#include "core/window_settings.h"

namespace zvit {

Settings::Settings(const std::string& programDir) : ini_(IniFile::Load(SettingsIniPath(programDir))) {}

std::string Settings::FirmName() const { return ini_.ReadString(kMainWindowSection.name, kFirmNameKey, ""); }

std::string Settings::ArcPath() const { return ini_.ReadString(kMainWindowSection.name, kArcPathKey, ""); }

void Settings::Reload() { ini_ = IniFile::Load(ini_.Path()); }

void Settings::SaveOrTell(const std::function<void(IniFile&)>& change, UserInterface& ui) {
    // Another window may have written since this one read.
    Reload();
    change(ini_);
    try {
        ini_.Save();
    } catch (const UserError& error) {
        ui.ShowMessage(MessageKind::Error, "Ошибка", error.what());
    }
}

}  // namespace zvit
