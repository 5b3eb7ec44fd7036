#pragma once

#include "core/declaration_preview.h"
#include "core/firm_settings.h"
#include "core/program_state.h"
#include "core/register_check.h"
#include "operations/declaration_choice.h"
#include "operations/front_end.h"

#include <memory>
#include <string>
#include <vector>

namespace zvit::operations {

// `zvit check`, and the preview window's list: what the register check
// finds in the state's register for a declaration of the choice (whose
// year it does not read).
std::vector<RegisterFinding> CheckRegister(const ProgramState& state, const DeclarationChoice& choice,
                                           const FrontEnd& frontEnd,
                                           const std::optional<MinimumTaxRegister>& minimumTaxRegister = {});

// The preview window: what the transfer would make of the state's register
// for the choice, computed as the transfer computes it, on a copy of the
// register. A register without plots is refused as the transfer refuses it
// (UserError); one with problems throws DeclarationProblems, which names
// them all.
// Appendix 3 in it is of the МПЗ year's register where one is given, else of the state's.
std::unique_ptr<DeclarationPreview> PreviewDeclaration(const ProgramState& state, const DeclarationChoice& choice,
                                                       const FrontEnd& frontEnd,
                                                       std::optional<MinimumTaxRegister> minimumTaxRegister = {});

// "Зберегти як книгу" of the preview window, and `zvit export`: the
// preview saved as an .xlsx workbook at path, headed with the firm's name,
// behind the busy window. Throws UserError, naming the file, when it
// cannot be written.
void ExportDeclaration(const DeclarationPreview& preview, const TConnect& connect, const std::string& path,
                       const FrontEnd& frontEnd);

}  // namespace zvit::operations
