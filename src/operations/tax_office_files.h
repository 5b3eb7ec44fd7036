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

// The names of the firm's declaration files of the year (the declaration
// and its appendices, any version, any number) already in the folder, in
// order; none for a folder that does not exist.
std::vector<std::string> FilesOfThePeriod(const std::string& folder, const std::string& taxCode,
                                          const std::string& year);
// "У папці … вже є файли декларації цієї фірми за 2027 рік:" and the first of them.
std::string PeriodFilesText(const std::vector<std::string>& names, const std::string& folder, const std::string& year);

// What becomes of those files: the writing refuses a folder that has some,
// or its set takes the place of them all (the files of the set written,
// every other of the period taken away).
enum class PeriodFiles { Refuse, Replace };

// "Зберегти для податкової (XML)…" and `zvit xml`: the declaration of the
// state's register for the choice as the tax office's files, signed with the
// firm's card, dated today, into `folder` (made when missing), behind the
// busy window; appendix 3 of the МПЗ year's register where one is given,
// else of the state's. Every file is made before the first is written, and a
// file that cannot be written takes the others written with it, so the
// folder gets the whole set or nothing. The firm's files of the period that
// stand there already are refused or replaced as `periodFiles` says. Throws
// what MakeTaxOfficeDeclarations throws, and UserError naming a file that
// cannot be written, or the files of the period refused.
filing::TaxOfficeFileSet SaveTaxOfficeFiles(ProgramState& state, const DeclarationChoice& choice, const FirmCard& card,
                                            bool byCommunity, const std::string& folder, const FrontEnd& frontEnd,
                                            const std::optional<MinimumTaxRegister>& minimumTaxRegister = {},
                                            PeriodFiles periodFiles = PeriodFiles::Refuse);

// What is said of the files written, one entry each: the community and the
// number of plots of each declaration and what it says the firm owes for
// the year, then its file names, parted by the separator (a tab on the
// command line, a line break in a window).
std::vector<std::string> TaxOfficeFilesLines(const filing::TaxOfficeFileSet& set, char decimalSeparator,
                                             std::string_view separator = "\t");

}  // namespace zvit::operations
