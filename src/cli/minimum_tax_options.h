#pragma once

#include "cli/command_options.h"
#include "cli/commands.h"
#include "core/declaration_filing.h"
#include "core/paid_taxes.h"

#include <optional>
#include <string>
#include <vector>

namespace zvit::cli {

// The options of appendix 3: "--mpz-register FILE", last year's register,
// and "--paid ROW=AMOUNT", which may be given again.
inline const std::vector<std::string> kMinimumTaxOptions = {"--mpz-register"};
inline const std::vector<std::string> kMinimumTaxRepeatedOptions = {"--paid"};

// The taxes the firm paid in the МПЗ year: those stored for it, each row
// given as "--paid 021=1500,50" (rows 021 … 0210) in place of its own; a
// stored amount that cannot be read is said on standard error. A --paid that
// names no row or gives no amount is wrong usage.
PaidTaxes PaidTaxesOf(const CommandOptions& options, const CommandContext& context, int minimumTaxYear);

// The register of --mpz-register, read as the workbook is; nothing without it.
std::optional<MinimumTaxRegister> MinimumTaxRegisterOf(const CommandOptions& options, const CommandContext& context);

}  // namespace zvit::cli
