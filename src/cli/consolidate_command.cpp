#include "cli/consolidate_command.h"

#include "cli/command_options.h"
#include "core/errors.h"
#include "operations/declarations.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace zvit::cli {
namespace {

// The codes of --codes; at least one.
std::vector<std::string> Codes(const CommandOptions& options) {
    std::vector<std::string> codes;
    std::istringstream stream(options.Required("--codes"));
    for (std::string code; std::getline(stream, code, ',');) {
        if (!code.empty()) codes.push_back(code);
    }
    if (codes.empty()) throw UsageError("--codes: потрібен код хоча б однієї декларації");
    return codes;
}

// The rows of the year's list with those codes, in list order, as the window's ticks give them.
std::vector<medoc::DeclarationListRow> Ticked(const std::vector<medoc::DeclarationListRow>& listed,
                                              const std::vector<std::string>& codes, const std::string& year) {
    for (const std::string& code : codes) {
        const bool found = std::any_of(listed.begin(), listed.end(),
                                       [&](const medoc::DeclarationListRow& row) { return row.code == code; });
        if (!found) throw UserError("Серед декларацій за " + year + " рік немає декларації з кодом " + code);
    }
    std::vector<medoc::DeclarationListRow> ticked;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(ticked), [&](const medoc::DeclarationListRow& row) {
        return std::find(codes.begin(), codes.end(), row.code) != codes.end();
    });
    return ticked;
}

}  // namespace

void RunConsolidate(CommandContext& context) {
    const CommandOptions options("consolidate", context.arguments, {"--year", "--codes"});
    const std::string& year = options.RequiredYear();
    const std::vector<std::string> codes = Codes(options);
    const TConnect& connect = context.state.Connect;
    const auto ticked = Ticked(operations::ListedDeclarations(connect, year, context.frontEnd), codes, year);

    const medoc::ConsolidationOutcome outcome = operations::Consolidate(connect, year, ticked, context.frontEnd);
    if (outcome.end != medoc::ConsolidationEnd::Created) {
        throw UserError(medoc::ConsolidationOutcomeText(outcome, connect, year));
    }
    context.out << outcome.declarationCode << '\n' << outcome.appendixCode << '\n';
}

}  // namespace zvit::cli
