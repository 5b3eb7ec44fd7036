#pragma once

#include "core/firm_settings.h"
#include "medoc/consolidation_run.h"
#include "medoc/declarations_list.h"
#include "operations/front_end.h"

#include <string>
#include <vector>

namespace zvit::operations {

// The consolidated report window's list and `zvit list`: the firm's
// declarations of the year, put into the sink as they are read.
medoc::ListingOutcome ListDeclarations(const TConnect& connect, const std::string& year, const FrontEnd& frontEnd,
                                       medoc::DeclarationListSink& sink);

// The same as rows; an error that says why when M.E.Doc does not list them.
std::vector<medoc::DeclarationListRow> ListedDeclarations(const TConnect& connect, const std::string& year,
                                                          const FrontEnd& frontEnd);

// "Створити" of the consolidated report window, and `zvit consolidate`: the
// consolidated declaration of the year and its appendix from the ticked
// declarations, behind the busy window.
medoc::ConsolidationOutcome Consolidate(const TConnect& connect, const std::string& year,
                                        const std::vector<medoc::DeclarationListRow>& ticked, const FrontEnd& frontEnd);

}  // namespace zvit::operations
