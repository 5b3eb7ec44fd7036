#pragma once

#include "cli/commands.h"
#include "core/land_register.h"

namespace zvit::cli {

// The register of the workbook, read with the reader SETTINGS.INI chooses.
LandRegister ReadRegister(const std::string& workbook, const platform::RegionalSettings& regional);

// zvit import WORKBOOK: the plots the workbook import takes, one line each.
void RunImport(CommandContext& context);

}  // namespace zvit::cli
