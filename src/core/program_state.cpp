#include "core/program_state.h"

#include "platform/file_system.h"

namespace zvit {

std::string ProgramDir;
std::string TempDir;
TConnect Connect;
std::string ZvitYear;
bool ZvitCancel = false;

void SetProgramDir(const std::string& folder) {
    const char separator = platform::PathSeparator();
    ProgramDir = folder;
    if (ProgramDir.empty() || (ProgramDir.back() != separator && ProgramDir.back() != '/')) ProgramDir += separator;
    TempDir = ProgramDir + "tmp";
}

bool LoadFirmSettings(const std::string& firmName) {
    FirmSettingsLoad load = ReadFirmSettings(ProgramDir, firmName);
    load.connect.ArcPath = Connect.ArcPath;
    Connect = std::move(load.connect);
    return load.passwordsUnreadable;
}

}  // namespace zvit
