#pragma once

#include "core/firm_settings.h"

#include <string>

namespace zvit {

// The process-wide values that live for the whole run.
//
// ProgramDir: the folder of SETTINGS.INI and FIRM_SETTINGS.INI, ending with
// the path separator (the executable's folder unless the command line names
// another). TempDir: ProgramDir + "tmp", where a transfer writes its script.
// Connect: the settings of the firm chosen in the main window.
extern std::string ProgramDir;
extern std::string TempDir;
extern TConnect Connect;
// The reporting year as left in the options dialog by "Створити", and whether it was left by "Скасувати".
extern std::string ZvitYear;
extern bool ZvitCancel;

// Sets ProgramDir (adding the separator when missing) and TempDir.
void SetProgramDir(const std::string& folder);

// Fills Connect from the firm's section of FIRM_SETTINGS.INI, keeping ArcPath.
// True when a stored password could not be read for want of the key phrase.
bool LoadFirmSettings(const std::string& firmName);

}  // namespace zvit
