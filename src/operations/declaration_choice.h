#pragma once

#include "core/declaration_request.h"
#include "core/indexation.h"
#include "core/program_state.h"
#include "core/tax_rates.h"
#include "platform/regional_settings.h"

#include <string>

namespace zvit::operations {

// What the user chose for a declaration: the main window's options, the
// year and the rates as the options dialog's rate fields show them.
struct DeclarationChoice {
    DeclarationOptions options;
    std::string year;
    RateTexts rates;
    Destination destination = Destination::Medoc;  // what the check asks of the register
    // The taxes paid in the МПЗ year, for appendix 3 of the tax office's files.
    PaidTaxes paidTaxes;
    IndexationChoice indexation;
};

// The declaration request of the choice for the state's firm and temporary
// folder, under the regional settings the register was read in: what the
// check, the preview, the export, the transfer and the tax office's files
// all compute from. Throws UserError for a year no form serves, or whose
// coefficients of indexation are not known.
DeclarationRequest RequestFor(const ProgramState& state, const DeclarationChoice& choice,
                              const platform::RegionalSettings& regional);

}  // namespace zvit::operations
