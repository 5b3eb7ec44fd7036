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

// zvit check WORKBOOK [--no-wrap] [--ngo] [--utoch] [--rates R1,…,R5]: the
// register check, one line per finding; an error (exit 1) when a problem
// would stop the transfer.
void RunCheck(CommandContext& context);

// zvit export WORKBOOK --year Y --out FILE.xlsx [the script's options]: the
// declaration as the preview shows it, saved as a workbook.
void RunExport(CommandContext& context);
void RunXml(CommandContext& context);

}  // namespace zvit::cli
