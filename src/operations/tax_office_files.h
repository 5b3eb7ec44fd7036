#pragma once

#include "core/firm_card.h"
#include "core/program_state.h"
#include "filing/tax_office_declaration.h"
#include "operations/declaration_choice.h"
#include "operations/front_end.h"

#include <string>
#include <string_view>
#include <vector>

namespace zvit::operations {

// "Зберегти для податкової (XML)…" and `zvit xml`: the declaration of the
// state's register for the choice as the tax office's files, signed with the
// firm's card, dated today, into `folder` (made when missing), behind the
// busy window; appendix 3 of the МПЗ year's register where one is given,
// else of the state's. Every file is made before the first is written, and a
// file that cannot be written takes the others written with it, so the
// folder gets the whole set or nothing. Throws what MakeTaxOfficeDeclarations
// throws, and UserError naming a file that cannot be written.
filing::TaxOfficeFileSet SaveTaxOfficeFiles(ProgramState& state, const DeclarationChoice& choice, const FirmCard& card,
                                            bool byCommunity, const std::string& folder, const FrontEnd& frontEnd,
                                            const std::optional<MinimumTaxRegister>& minimumTaxRegister = {});

// What is said of the files written, one entry each: the community and the
// number of plots of each declaration and what it says the firm owes for
// the year, then its file names, parted by the separator (a tab on the
// command line, a line break in a window).
std::vector<std::string> TaxOfficeFilesLines(const filing::TaxOfficeFileSet& set, char decimalSeparator,
                                             std::string_view separator = "\t");

}  // namespace zvit::operations
