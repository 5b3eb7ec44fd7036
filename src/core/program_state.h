#pragma once

#include "core/firm_settings.h"
#include "core/land_register.h"

#include <string>

namespace zvit {

// The values that live for the whole run, under the names the program has
// always given them. One object per run, handed by reference to the windows
// and to the command line.
struct ProgramState {
    // The program folder: the executable's, unless the command line names another.
    explicit ProgramState(const std::string& programFolder);
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // Fills Connect from the firm's section of FIRM_SETTINGS.INI, keeping ArcPath.
    // True when a stored password could not be read for want of the key phrase.
    bool LoadFirmSettings(const std::string& firmName);

    // The folder of SETTINGS.INI and FIRM_SETTINGS.INI, ending with the path separator.
    std::string ProgramDir;
    // ProgramDir + "tmp", where a transfer writes its script.
    std::string TempDir;
    // The settings of the chosen firm.
    TConnect Connect;
    // The workbook the register was last imported from; empty before the first import.
    std::string RegisterFile;
    // The register as last imported; its five arrays under their own names.
    LandRegister Register;
    TRillya& Rillya = Register[0];
    TRillya& Sinozhati = Register[1];
    TRillya& Pasovyshcha = Register[2];
    TRillya& Bahatorichni = Register[3];
    TRillya& VodnyiFond = Register[4];
};

}  // namespace zvit
