#include "cli/minimum_tax_options.h"

#include "operations/register_file.h"

#include <algorithm>
#include <ostream>

namespace zvit::cli {
namespace {

// The row of a --paid, as the form's code names it without "R" and "G3": "021".
std::size_t PaidRowOf(std::string_view row, const std::string& given) {
    for (std::size_t r = 0; r < kPaidTaxRows.size(); ++r) {
        const std::string_view code = kPaidTaxRows[r].code;
        if (code.substr(1, code.size() - 3) == row) return r;
    }
    throw UsageError("--paid «" + given + "»: рядок має бути одним із 021 … 0210 (02.1 … 02.10 додатка 3)");
}

}  // namespace

PaidTaxes PaidTaxesOf(const CommandOptions& options, const CommandContext& context, int minimumTaxYear) {
    StoredPaidTaxes stored = ReadPaidTaxes(context.settings.Ini(), context.state.Connect.Firm, minimumTaxYear);
    for (const std::string& fault : stored.faults) context.err << fault << '\n';
    for (const std::string& given : options.All("--paid")) {
        const std::size_t equals = given.find('=');
        if (equals == std::string::npos)
            throw UsageError("--paid «" + given + "»: потрібно РЯДОК=СУМА, як 021=1500,50");
        const std::size_t row = PaidRowOf(std::string_view(given).substr(0, equals), given);
        stored.paid.rows[row] = ReadPaidAmount(std::string_view(given).substr(equals + 1));
        if (!stored.paid.rows[row]) {
            throw UsageError("--paid «" + given +
                             "»: сума — гривні з комою або крапкою перед щонайбільше двома "
                             "знаками, не менше 0");
        }
    }
    return stored.paid;
}

std::optional<MinimumTaxRegister> MinimumTaxRegisterOf(const CommandOptions& options, const CommandContext& context) {
    const std::optional<std::string> path = options.Optional("--mpz-register");
    if (!path) return std::nullopt;
    return operations::ImportMinimumTaxRegister(*path, context.settings, context.frontEnd);
}

}  // namespace zvit::cli
