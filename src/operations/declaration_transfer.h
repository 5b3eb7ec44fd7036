#pragma once

#include "core/program_state.h"
#include "medoc/declaration_transfer.h"
#include "operations/declaration_choice.h"
#include "operations/front_end.h"

namespace zvit::operations {

// The transfer button after "Створити", and `zvit transfer`: the declaration
// of the state's register into its firm's M.E.Doc, behind the busy window.
// The temporary folder is made when missing. Returns the totals, what is
// said of them and the card codes of what M.E.Doc holds afterwards; no
// message is shown on the way, the front end tells the outcome once.
medoc::TransferOutcome TransferDeclaration(ProgramState& state, const DeclarationChoice& choice,
                                           const FrontEnd& frontEnd);

}  // namespace zvit::operations
