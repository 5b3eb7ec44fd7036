#pragma once

#include "cli/commands.h"

namespace zvit::cli {

// zvit script WORKBOOK --year Y --out FILE [--no-wrap] [--ngo] [--utoch] [--rates R1,…,R5]:
// the declaration script, byte for byte as the transfer writes it; prints the five totals.
void RunScript(CommandContext& context);

// zvit transfer WORKBOOK --year Y [same options]: the whole transfer into the
// firm's M.E.Doc; prints the five totals, then the card codes of the
// declaration and of its appendix.
void RunTransfer(CommandContext& context);

}  // namespace zvit::cli
