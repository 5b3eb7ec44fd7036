#include "cli/declaration_commands.h"

#include "cli/command_options.h"
#include "cli/console_user_interface.h"
#include "cli/import_command.h"
#include "core/ini_file.h"
#include "core/options_dialog_settings.h"
#include "core/program_state.h"
#include "core/script_file.h"
#include "core/utf8_path.h"
#include "core/window_settings.h"
#include "medoc/declaration_transfer.h"
#include "medoc/medoc_objects.h"

#include <filesystem>
#include <ostream>

namespace zvit::cli {
namespace {

// What both commands read from their arguments: the register and the request.
struct DeclarationJob {
    LandRegister plots;
    DeclarationRequest request;
};

DeclarationJob ReadJob(const CommandOptions& options, const CommandContext& context) {
    DeclarationOptions shape;  // a fresh main window: grouped, total value, not clarifying
    shape.grouped = !options.Flag("--no-wrap");
    shape.clarifying = options.Flag("--utoch");
    if (options.Flag("--ngo")) shape.valuation = ValuationMode::PerUnitArea;

    const char separator = context.regional.decimalSeparator;
    const RateValues rates = options.Optional("--rates")
                                 ? ParseRatesOption(*options.Optional("--rates"))
                                 : StoredRates(IniFile::Load(SettingsIniPath(ProgramDir)), separator);
    return {ReadRegister(options.Positional(0), context.regional),
            medoc::RequestFor(shape, options.Required("--year"), RateTextsOf(rates, separator), Connect, TempDir,
                              context.regional)};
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

// The card code of the document the transfer asked M.E.Doc for under this identifier.
std::string CardCodeOf(const medoc::Application& application, const std::string& form, const std::string& period,
                       const std::string& identifier, const CommandContext& context) {
    const std::string code =
        application.OpenOrCreateByExDocID(form, period, identifier).CARDCODE().ToText(context.regional);
    if (code.empty() || code == "0") {
        throw UserError("M.E.Doc не зберіг документ " + form + ": скрипт передачі не завершився.");
    }
    return code;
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
    std::filesystem::create_directories(Utf8Path(TempDir));

    TransferConsole console(context.out, context.err);
    const auto result = medoc::TransferDeclaration(job.plots, job.request, Connect, console);
    if (!result) throw UserError("M.E.Doc недоступний: декларацію не передано.");

    const medoc::Application application = medoc::Application::Create();
    if (!application.SelectFirm(Connect.EDRPOU, Connect.Filiya_Medoc)) {
        throw UserError("M.E.Doc не знає фірми " + Connect.EDRPOU + ": декларацію не передано.");
    }
    const std::string period = "01.12." + job.request.year;
    context.out << CardCodeOf(application, Connect.FormPrefix + "0103805", period, result->declarationId, context)
                << '\n'
                << CardCodeOf(application, Connect.FormPrefix + "0138105", period, result->appendixId, context)
                << '\n';
}

}  // namespace zvit::cli
