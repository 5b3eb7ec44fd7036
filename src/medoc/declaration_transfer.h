#pragma once

#include "core/declaration_script.h"
#include "core/firm_settings.h"
#include "medoc/medoc_session.h"
#include "platform/regional_settings.h"

#include <string>
#include <vector>

namespace zvit::medoc {

enum class TransferEnd {
    MedocUnreachable,  // ConnectMedoc gave up and told the user why; nothing was run
    FirmNotSelected,   // M.E.Doc refused the firm; nothing was run
    NothingSaved,      // the script ran, but M.E.Doc holds no new declaration
    DeclarationOnly,   // the script saved the declaration, not its appendix
    Created,
};

// What a transfer came to: the tax totals of the script it ran and what is
// said of them, and, as M.E.Doc holds them afterwards, the card codes of the
// new declaration and of its appendix.
struct TransferOutcome {
    TransferEnd end = TransferEnd::MedocUnreachable;
    DeclarationTotals totals;
    std::vector<std::string> taxAmountLines;  // TaxAmountLines, once the script is written
    std::string declarationCode;
    std::string appendixCode;
};

// The declaration transfer below the windows. A register without plots is
// refused (UserError), and a register with problems stops the transfer
// (DeclarationProblems names them all), before anything reaches M.E.Doc.
// Then M.E.Doc is made to answer and asked to select the firm; when either
// fails nothing more happens. The script is saved into the temporary folder
// and runs; when it has ended and both of its files are gone, M.E.Doc's
// documents tell what it made: the firm's new declaration of the form and
// the appendix linked to it. It shows no message of its own: the tax
// amounts are told once, with the outcome.
TransferOutcome TransferDeclaration(LandRegister& plots, DeclarationRequest request, const MedocSession& session);

// What the user is told when a transfer has ended: what was made, for which
// firm and year, with what is said of the tax amounts; or why nothing was.
std::string TransferOutcomeText(const TransferOutcome& outcome, const TConnect& connect, const std::string& year);

}  // namespace zvit::medoc
