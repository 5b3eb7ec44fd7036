#include "cli/declaration_commands.h"

#include "cli/command_options.h"
#include "cli/output_fields.h"
#include "core/errors.h"
#include "core/options_dialog_settings.h"
#include "core/script_file.h"
#include "core/text_helpers.h"
#include "operations/declaration_preview.h"
#include "operations/declaration_transfer.h"
#include "operations/register_file.h"
#include "operations/tax_office_files.h"
#include "cli/card_command.h"
#include "cli/minimum_tax_options.h"

#include <algorithm>
#include <ostream>

namespace zvit::cli {
namespace {

RateValues RatesOf(const CommandOptions& options, const CommandContext& context) {
    const auto given = options.Optional("--rates");
    if (!given) {
        const StoredRateValues stored = StoredRates(context.settings.Ini());
        for (const std::string& fault : stored.faults) context.err << fault << '\n';
        return stored.rates;
    }
    try {
        return ParseRatesOption(*given);
    } catch (const UserError& error) {
        throw UsageError(error.what());
    }
}

// The indexation of --index (a coefficient) or --valuation-year (the
// published coefficients since), else the one stored with the rates.
IndexationChoice IndexationOf(const CommandOptions& options, const CommandContext& context) {
    const auto given = options.Optional("--index");
    const std::optional<int> year = options.OptionalYear("--valuation-year");
    if (given && year) throw UsageError("--index і --valuation-year разом не вказують: коефіцієнт або рік оцінки");
    IndexationChoice choice;
    if (given) {
        const std::optional<ValuationIndex> index = ValuationIndex::Read(*given);
        if (!index) {
            throw UsageError("--index «" + *given +
                             "»: коефіцієнт індексації — число з комою або крапкою, більше 0 "
                             "і менше 100, або добуток річних коефіцієнтів через «*», кожен з не більше ніж трьома "
                             "знаками після коми (1,051*1,12)");
        }
        choice.given = *index;
        return choice;
    }
    if (year) {
        choice.valuationYear = year;
        return choice;
    }
    std::vector<std::string> faults;
    choice = ReadIndexationChoice(context.settings.Ini(), faults);
    for (const std::string& fault : faults) context.err << fault << '\n';
    return choice;
}

// The options every declaration command takes, checked before the workbook
// is read; without them, a fresh main window's: grouped, total value, not
// clarifying, the stored rates.
operations::DeclarationChoice ReadOptions(const CommandOptions& options, const CommandContext& context) {
    operations::DeclarationChoice choice;
    choice.options.grouped = !options.Flag("--no-wrap");
    choice.options.clarifying = options.Flag("--utoch");
    if (options.Flag("--ngo")) choice.options.valuation = ValuationMode::PerUnitArea;
    choice.rates = RateTextsOf(RatesOf(options, context), context.frontEnd.regional.decimalSeparator);
    choice.indexation = IndexationOf(options, context);
    return choice;
}

void ImportWorkbook(const CommandOptions& options, CommandContext& context) {
    operations::OpenRegisterFile(context.state, options.Positional(0), context.settings, context.frontEnd);
}

// The choice of a command that makes the declaration, with its year; then
// the workbook's register into the state.
operations::DeclarationChoice ReadJob(const CommandOptions& options, CommandContext& context) {
    operations::DeclarationChoice choice = ReadOptions(options, context);
    choice.year = options.RequiredYear();
    ImportWorkbook(options, context);
    return choice;
}

const std::vector<std::string> kFlags = {"--no-wrap", "--ngo", "--utoch"};

// The command's own options besides those of every declaration command: the rates and the indexation.
std::vector<std::string> Named(std::vector<std::string> own) {
    own.insert(own.end(), {"--rates", "--index", "--valuation-year"});
    return own;
}

// The same of a command that computes appendix 3, with its taxes paid and last year's register.
std::vector<std::string> NamedWithMinimumTax(std::vector<std::string> own) {
    own = Named(std::move(own));
    own.insert(own.end(), kMinimumTaxOptions.begin(), kMinimumTaxOptions.end());
    return own;
}

const char* SeverityWord(FindingSeverity severity) {
    return severity == FindingSeverity::Problem ? "problem" : "warning";
}

// Severity, category, row (empty for the category as a whole), column, text,
// message; the message begins with the worksheet cell where the plot has one.
void PrintFinding(const RegisterFinding& finding, std::ostream& out) {
    const std::string message =
        finding.cell.empty() ? finding.message : "клітинка " + finding.cell + ": " + finding.message;
    out << SeverityWord(finding.severity) << '\t' << finding.category << '\t'
        << (finding.row > 0 ? std::to_string(finding.row) : "") << '\t' << EscapedField(finding.column) << '\t'
        << EscapedField(finding.text) << '\t' << EscapedField(message) << '\n';
}

void PrintLines(const std::vector<std::string>& lines, const CommandContext& context) {
    for (const std::string& line : lines) context.out << line << '\n';
}

}  // namespace

void RunScript(CommandContext& context) {
    const CommandOptions options("script", context.arguments, Named({"--year", "--out"}), kFlags, 1);
    const operations::DeclarationChoice choice = ReadJob(options, context);
    LandRegister& plots = context.state.Register;
    const DeclarationRequest request = operations::RequestFor(context.state, choice, context.frontEnd.regional);
    const DeclarationFigures figures = ReadDeclarationFigures(plots, request);
    // An output the user names: /dev/null discards it, a FIFO pipes it on.
    const DeclarationTotals totals =
        SaveDeclarationScript(options.Required("--out"), StreamTarget::WriteInto, plots, figures, request);
    PrintLines(TaxAmountLines(totals, choice.options, request.decimalSeparator), context);
}

void RunTransfer(CommandContext& context) {
    const CommandOptions options("transfer", context.arguments, Named({"--year"}), kFlags, 1);
    const operations::DeclarationChoice choice = ReadJob(options, context);
    const medoc::TransferOutcome outcome = operations::TransferDeclaration(context.state, choice, context.frontEnd);
    // Said once the script was written, whatever M.E.Doc made of it.
    PrintLines(outcome.taxAmountLines, context);
    if (outcome.end != medoc::TransferEnd::Created) {
        throw UserError(medoc::TransferOutcomeText(outcome, context.state.Connect, choice.year));
    }
    context.out << outcome.declarationCode << '\n' << outcome.appendixCode << '\n';
}

void RunCheck(CommandContext& context) {
    std::vector<std::string> flags = kFlags;
    flags.push_back("--xml");
    const CommandOptions options("check", context.arguments, NamedWithMinimumTax({"--year"}), flags, 1,
                                 kMinimumTaxRepeatedOptions);
    operations::DeclarationChoice choice = ReadOptions(options, context);
    if (options.Flag("--xml")) choice.destination = Destination::TaxOffice;
    // The form of the year decides what the check asks; the options dialog's year by default.
    choice.year = options.YearOr(CurrentYearStr());
    choice.paidTaxes = PaidTaxesOf(options, context, MinimumTaxYearOf(choice.year));
    // For the tax office: what no register would mend, said first, as the window says it at F10.
    const bool forTaxOffice = choice.destination == Destination::TaxOffice;
    if (forTaxOffice) {
        if (const auto refusal =
                TaxOfficeFilesRefusal(operations::RequestFor(context.state, choice, context.frontEnd.regional))) {
            throw UserError(*refusal);
        }
    }
    ImportWorkbook(options, context);
    std::optional<MinimumTaxRegister> minimumTaxRegister = MinimumTaxRegisterOf(options, context);
    const std::vector<RegisterFinding> findings =
        operations::CheckRegister(context.state, choice, context.frontEnd, minimumTaxRegister);
    for (const RegisterFinding& finding : findings) PrintFinding(finding, context.out);
    const std::vector<std::string> filerFaults =
        forTaxOffice ? filing::FilerFaults({context.state.Connect.Firm, context.state.Connect.EDRPOU,
                                            ReadFirmCard(context.settings.Ini(), context.state.Connect.Firm)})
                     : std::vector<std::string>{};
    for (const std::string& fault : filerFaults) context.err << "картка підприємства: " << fault << '\n';
    if (StopsTransfer(findings)) {
        const auto problems = std::count_if(findings.begin(), findings.end(), [](const RegisterFinding& finding) {
            return finding.severity == FindingSeverity::Problem;
        });
        throw UserError("Декларацію не передати: проблем у реєстрі — " + std::to_string(problems) + ".");
    }
    if (!filerFaults.empty()) {
        throw UserError(
            "Файли для податкової не створити: картка підприємства неповна (zvit card, або «Картка "
            "підприємства…» у вікні).");
    }
}

void RunExport(CommandContext& context) {
    const CommandOptions options("export", context.arguments, NamedWithMinimumTax({"--year", "--out"}), kFlags, 1,
                                 kMinimumTaxRepeatedOptions);
    operations::DeclarationChoice choice = ReadJob(options, context);
    choice.paidTaxes = PaidTaxesOf(options, context, MinimumTaxYearOf(choice.year));
    std::optional<MinimumTaxRegister> minimumTaxRegister = MinimumTaxRegisterOf(options, context);
    const auto preview =
        operations::PreviewDeclaration(context.state, choice, context.frontEnd, std::move(minimumTaxRegister));
    operations::ExportDeclaration(*preview, context.state.Connect, options.Required("--out"), context.frontEnd);
}

void RunXml(CommandContext& context) {
    std::vector<std::string> names = NamedWithMinimumTax({"--year", "--out"});
    names.insert(names.end(), kFirmCardOptions.begin(), kFirmCardOptions.end());
    std::vector<std::string> flags = kFlags;
    flags.insert(flags.end(), {"--by-community", "--replace"});
    const CommandOptions options("xml", context.arguments, names, flags, 1, kMinimumTaxRepeatedOptions);
    operations::DeclarationChoice choice = ReadJob(options, context);
    choice.paidTaxes = PaidTaxesOf(options, context, MinimumTaxYearOf(choice.year));
    std::optional<MinimumTaxRegister> minimumTaxRegister = MinimumTaxRegisterOf(options, context);
    const FirmCard card = CardWithOverrides(options, ReadFirmCard(context.settings.Ini(), context.state.Connect.Firm));
    const filing::TaxOfficeFileSet set = operations::SaveTaxOfficeFiles(
        context.state, choice, card, options.Flag("--by-community"), options.Optional("--out").value_or("."),
        context.frontEnd, minimumTaxRegister,
        options.Flag("--replace") ? operations::PeriodFiles::Replace : operations::PeriodFiles::Refuse);
    PrintLines(operations::TaxOfficeFilesLines(set, context.frontEnd.regional.decimalSeparator), context);
    if (!set.noMinimumTaxReason.empty()) context.err << set.noMinimumTaxReason << '\n';
}

}  // namespace zvit::cli
