#pragma once

#include "cli/commands.h"

namespace zvit::cli {

// zvit consolidate --year Y --codes C1,C2,…: the consolidation with the
// declarations of those codes ticked in the year's list; prints the card
// codes of the declaration and of the appendix made, one a line.
void RunConsolidate(CommandContext& context);

}  // namespace zvit::cli
