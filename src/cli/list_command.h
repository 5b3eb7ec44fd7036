#pragma once

#include "cli/commands.h"

namespace zvit::cli {

// zvit list --year Y: the declarations list, one row a line: №, date of
// change, state, inspection code, CODE and the form code, tab-separated.
void RunList(CommandContext& context);

}  // namespace zvit::cli
