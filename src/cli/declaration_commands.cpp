#include "cli/declaration_commands.h"

#include "cli/command_options.h"
#include "core/errors.h"
#include "core/options_dialog_settings.h"
#include "core/script_file.h"
#include "operations/declaration_transfer.h"
#include "operations/register_file.h"

#include <ostream>

namespace zvit::cli {
namespace {

RateValues RatesOf(const CommandOptions& options, const CommandContext& context) {
    const auto given = options.Optional("--rates");
    if (!given) return StoredRates(context.settings.Ini(), context.frontEnd.regional.decimalSeparator);
    try {
        return ParseRatesOption(*given);
    } catch (const UserError& error) {
        throw UsageError(error.what());
    }
}

// The choice both commands read from their arguments, every one checked
// before the workbook is read; then the workbook's register into the state.
operations::DeclarationChoice ReadJob(const CommandOptions& options, CommandContext& context) {
    operations::DeclarationChoice choice;  // a fresh main window: grouped, total value, not clarifying
    choice.options.grouped = !options.Flag("--no-wrap");
    choice.options.clarifying = options.Flag("--utoch");
    if (options.Flag("--ngo")) choice.options.valuation = ValuationMode::PerUnitArea;
    choice.year = options.RequiredYear();
    const char separator = context.frontEnd.regional.decimalSeparator;
    choice.rates = RateTextsOf(RatesOf(options, context), separator);
    context.state.Register =
        operations::ImportRegisterFile(options.Positional(0), context.settings, context.frontEnd);
    return choice;
}

const std::vector<std::string> kFlags = {"--no-wrap", "--ngo", "--utoch"};

void PrintTotals(const DeclarationTotals& totals, const CommandContext& context) {
    for (const std::string& line : TotalsMessages(totals, context.frontEnd.regional.decimalSeparator)) {
        context.out << line << '\n';
    }
}

}  // namespace

void RunScript(CommandContext& context) {
    const CommandOptions options("script", context.arguments, {"--year", "--out", "--rates"}, kFlags, 1);
    const operations::DeclarationChoice choice = ReadJob(options, context);
    LandRegister& plots = context.state.Register;
    const DeclarationRequest request = operations::RequestFor(context.state, choice, context.frontEnd.regional);
    const DeclarationFigures figures = ReadDeclarationFigures(plots, request);
    PrintTotals(SaveDeclarationScript(options.Required("--out"), plots, figures, request), context);
}

void RunTransfer(CommandContext& context) {
    const CommandOptions options("transfer", context.arguments, {"--year", "--rates"}, kFlags, 1);
    const operations::DeclarationChoice choice = ReadJob(options, context);
    const medoc::TransferOutcome outcome =
        operations::TransferDeclaration(context.state, choice, context.frontEnd, medoc::TotalsShown::ByCaller);
    // Totals exist once the script was written, whatever M.E.Doc made of it.
    const bool scriptWritten =
        outcome.end != medoc::TransferEnd::MedocUnreachable && outcome.end != medoc::TransferEnd::FirmNotSelected;
    if (scriptWritten) PrintTotals(outcome.totals, context);
    if (outcome.end != medoc::TransferEnd::Created) {
        throw UserError(medoc::TransferOutcomeText(outcome, context.state.Connect, choice.year));
    }
    context.out << outcome.declarationCode << '\n' << outcome.appendixCode << '\n';
}

}  // namespace zvit::cli
