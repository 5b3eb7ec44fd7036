#pragma once

#include "cli/commands.h"

namespace zvit::cli {

// zvit import WORKBOOK: the plots the workbook import takes, one line each.
void RunImport(CommandContext& context);

}  // namespace zvit::cli
