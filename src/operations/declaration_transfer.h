#pragma once

#include "core/declaration_script.h"
#include "core/program_state.h"
#include "core/tax_rates.h"
#include "medoc/declaration_transfer.h"
#include "operations/front_end.h"

#include <string>

namespace zvit::operations {

// What the user chose for a declaration: the main window's options, the
// year and the rates as the options dialog's rate fields show them.
struct DeclarationChoice {
    DeclarationOptions options;
    std::string year;
    RateTexts rates;
    Destination destination = Destination::Medoc;  // what the check asks of the register
};

// The declaration request of the choice for the state's firm and temporary folder.
DeclarationRequest RequestFor(const ProgramState& state, const DeclarationChoice& choice,
                              const platform::RegionalSettings& regional);

// The transfer button after "Створити", and `zvit transfer`: the declaration
// of the state's register into its firm's M.E.Doc, behind the busy window.
// The temporary folder is made when missing. Returns the totals, what is
// said of them and the card codes of what M.E.Doc holds afterwards; no
// message is shown on the way, the front end tells the outcome once.
medoc::TransferOutcome TransferDeclaration(ProgramState& state, const DeclarationChoice& choice,
                                           const FrontEnd& frontEnd);

}  // namespace zvit::operations
