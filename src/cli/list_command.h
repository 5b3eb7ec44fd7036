#pragma once

#include "cli/commands.h"
#include "medoc/declarations_list.h"

#include <string>
#include <vector>

namespace zvit::cli {

// zvit list --year Y: the declarations list, one row a line: №, date of
// change, state, inspection code, CODE and the form code, tab-separated.
void RunList(CommandContext& context);

// The firm's declarations of the year as the list shows them; an error that
// says why when M.E.Doc does not list them.
std::vector<medoc::DeclarationListRow> ListedDeclarations(const medoc::MedocSession& session, const std::string& year);

}  // namespace zvit::cli
