#pragma once

#include "core/clock.h"
#include "core/declaration_script.h"
#include "core/firm_settings.h"
#include "platform/regional_settings.h"

#include <optional>
#include <string>

namespace zvit {
class UserInterface;
}

namespace zvit::medoc {

// What a transfer made: the totals it showed and the external identifiers
// under which it asked M.E.Doc for the declaration and its appendix.
struct TransferResult {
    DeclarationTotals totals;
    std::string declarationId;
    std::string appendixId;
};

// The request for the chosen firm, its temporary folder and the regional settings.
DeclarationRequest RequestFor(const DeclarationOptions& options, const std::string& year, const RateTexts& rates,
                              const TConnect& connect, const std::string& tempDir,
                              const platform::RegionalSettings& regional);

// The declaration transfer below the windows. The script is built first, so
// that a register with problems stops the transfer before anything reaches
// M.E.Doc (DeclarationProblems names them all). Then M.E.Doc is made to
// answer (nothing more happens when it cannot be reached: the result is
// empty), the script is saved into the temporary folder, the five totals are
// shown one message each, and the script runs; this returns when it has
// ended and both of its files are gone.
std::optional<TransferResult> TransferDeclaration(LandRegister& plots, DeclarationRequest request,
                                                  const TConnect& connect, UserInterface& ui,
                                                  Clock& clock = SystemClock());

// The caption of the totals' messages.
inline constexpr const char* kTotalsCaption = "ZvitIzXLS";

}  // namespace zvit::medoc
