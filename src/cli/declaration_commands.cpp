#include "cli/declaration_commands.h"

#include "cli/command_options.h"
#include "cli/console_user_interface.h"
#include "cli/import_command.h"
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/options_dialog_settings.h"
#include "core/program_state.h"
#include "core/script_file.h"
#include "core/utf8_path.h"
#include "core/window_settings.h"
#include "medoc/declaration_transfer.h"

#include <filesystem>
#include <ostream>

namespace zvit::cli {
namespace {

// What both commands read from their arguments: the register and the request.
struct DeclarationJob {
    LandRegister plots;
    DeclarationRequest request;
};

RateValues RatesOf(const CommandOptions& options, char separator) {
    const auto given = options.Optional("--rates");
    if (!given) return StoredRates(IniFile::Load(SettingsIniPath(ProgramDir)), separator);
    try {
        return ParseRatesOption(*given);
    } catch (const UserError& error) {
        throw UsageError(error.what());
    }
}

DeclarationJob ReadJob(const CommandOptions& options, const CommandContext& context) {
    DeclarationOptions shape;  // a fresh main window: grouped, total value, not clarifying
    shape.grouped = !options.Flag("--no-wrap");
    shape.clarifying = options.Flag("--utoch");
    if (options.Flag("--ngo")) shape.valuation = ValuationMode::PerUnitArea;

    const char separator = context.regional.decimalSeparator;
    // Every argument is checked before the workbook is read.
    const std::string& year = options.RequiredYear();
    const RateTexts rates = RateTextsOf(RatesOf(options, separator), separator);
    return {ReadRegister(options.Positional(0), context.regional),
            medoc::RequestFor(shape, year, rates, Connect, TempDir, context.regional)};
}

const std::vector<std::string> kFlags = {"--no-wrap", "--ngo", "--utoch"};

void PrintTotals(const DeclarationTotals& totals, const CommandContext& context) {
    for (const std::string& line : TotalsMessages(totals, context.regional.decimalSeparator)) {
        context.out << line << '\n';
    }
}

// The totals go to standard output as the transfer shows them; every other
// message is for standard error.
class TransferConsole : public ConsoleUserInterface {
public:
    TransferConsole(std::ostream& out, std::ostream& err) : ConsoleUserInterface(err), out_(out) {}
    void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override {
        if (caption == medoc::kTotalsCaption) {
            out_ << text << '\n';
        } else {
            ConsoleUserInterface::ShowMessage(kind, caption, text);
        }
    }

private:
    std::ostream& out_;
};

void CreateTempFolder() {
    std::error_code failed;
    std::filesystem::create_directories(Utf8Path(TempDir), failed);
    if (failed) throw UserError("Cannot create the temporary folder " + TempDir + ": " + failed.message());
}

}  // namespace

void RunScript(CommandContext& context) {
    const CommandOptions options("script", context.arguments, {"--year", "--out", "--rates"}, kFlags, 1);
    DeclarationJob job = ReadJob(options, context);
    const DeclarationFigures figures = ReadDeclarationFigures(job.plots, job.request);
    PrintTotals(SaveDeclarationScript(options.Required("--out"), job.plots, figures, job.request), context);
}

void RunTransfer(CommandContext& context) {
    const CommandOptions options("transfer", context.arguments, {"--year", "--rates"}, kFlags, 1);
    DeclarationJob job = ReadJob(options, context);
    CreateTempFolder();

    TransferConsole console(context.out, context.err);
    const medoc::MedocSession session{Connect, console, context.regional};
    const medoc::TransferOutcome outcome = medoc::TransferDeclaration(job.plots, job.request, session);
    if (outcome.end != medoc::TransferEnd::Created) {
        throw UserError(medoc::TransferOutcomeText(outcome, Connect, job.request.year));
    }
    context.out << outcome.declarationCode << '\n' << outcome.appendixCode << '\n';
}

}  // namespace zvit::cli
