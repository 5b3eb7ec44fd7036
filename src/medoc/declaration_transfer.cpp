#include "medoc/declaration_transfer.h"

#include "core/declaration_filing.h"
#include "core/declaration_forms.h"
#include "core/declaration_summary.h"
#include "core/errors.h"
#include "core/script_file.h"
#include "core/script_runner.h"
#include "core/user_interface.h"
#include "medoc/medoc_connection.h"

#include <optional>
#include <set>

namespace zvit::medoc {
namespace {

using DocumentCodes = std::set<std::string>;

// The codes of the firm's documents of one form, as texts.
DocumentCodes CodesOf(const Application& application, const std::string& form,
                      const platform::RegionalSettings& regional) {
    DocumentCodes codes;
    const RecordSet documents = application.documentsdataset(CharCodeFilter(form));
    for (documents.First(); !documents.Eof(); documents.Next()) codes.insert(documents.FldVal("CODE").ToText(regional));
    return codes;
}

// The firm's declarations of the transfer's form before the script runs, so
// that what it made can be told apart afterwards; empty when M.E.Doc refuses the firm.
std::optional<DocumentCodes> DeclarationsBefore(const TConnect& connect, const DeclarationForm& form,
                                                const platform::RegionalSettings& regional) {
    const Application application = Application::Create();
    if (!SelectFirmOf(application, connect)) return std::nullopt;
    return CodesOf(application, form.DeclarationCode(connect.FormPrefix), regional);
}

// Looks, read-only, for the declaration that was not there before and the
// appendix linked to it. Of several new ones (another user's transfer at the
// same time) the last delivered counts.
void FindWhatWasMade(const TConnect& connect, const DeclarationForm& form, const DocumentCodes& before,
                     const platform::RegionalSettings& regional, TransferOutcome& outcome) {
    outcome.end = TransferEnd::NothingSaved;
    const Application application = Application::Create();
    if (!SelectFirmOf(application, connect)) return;
    for (const std::string& code : CodesOf(application, form.DeclarationCode(connect.FormPrefix), regional)) {
        if (before.contains(code)) continue;
        outcome.end = TransferEnd::DeclarationOnly;
        outcome.declarationCode = code;
    }
    if (outcome.end == TransferEnd::NothingSaved) return;

    const RecordSet appendices = application.documentsdataset(CharCodeFilter(form.AppendixCode(connect.FormPrefix)));
    for (appendices.First(); !appendices.Eof(); appendices.Next()) {
        if (appendices.FldVal("IDPARENT").ToText(regional) != outcome.declarationCode) continue;
        outcome.end = TransferEnd::Created;
        outcome.appendixCode = appendices.FldVal("CODE").ToText(regional);
    }
}

// Where appendix 3 of a form that has one is, since M.E.Doc gets it not from here.
std::string MinimumTaxAppendixElsewhere(const std::string& year) {
    return "Додаток 3 (розрахунок мінімального податкового зобов'язання за " + std::to_string(MinimumTaxYearOf(year)) +
           " рік) у M.E.Doc не передається: його записують файли для податкової («Зберегти для податкової (XML)…», "
           "F10) разом із декларацією та додатком 1; ці файли імпортує M.E.Doc і будь-яка програма звітності.";
}

std::string FirmAndYear(const TConnect& connect, const std::string& year) {
    return FirmText(connect.Firm, connect.EDRPOU) + ", " + year + " рік";
}

}  // namespace

TransferOutcome TransferDeclaration(LandRegister& plots, DeclarationRequest request, const MedocSession& session) {
    if (!HoldsPlots(plots)) throw UserError(kNoPlotsToTransfer);
    // The register is checked whole before M.E.Doc is contacted.
    const DeclarationFigures figures = ReadDeclarationFigures(plots, request);

    TransferOutcome outcome;
    const TConnect& connect = session.connect;
    UserInterface& ui = session.ui;
    if (!ConnectMedoc(connect, ui, session.clock, session.busy)) return outcome;
    const auto before = DeclarationsBefore(connect, request.Form(), session.regional);
    if (!before) {
        outcome.end = TransferEnd::FirmNotSelected;
        return outcome;
    }
    ui.ProcessMessages();
    // The script host reads the script back from the program's own folder.
    outcome.totals =
        SaveDeclarationScript(ScriptFilePath(request.tempDir), StreamTarget::Refuse, plots, figures, request);
    outcome.taxAmountLines = TaxAmountLines(outcome.totals, request.options, request.decimalSeparator);
    ui.ProcessMessages();
    RunScriptAndWait(request.tempDir, ui, session.clock);
    FindWhatWasMade(connect, request.Form(), *before, session.regional, outcome);
    return outcome;
}

std::string TransferOutcomeText(const TransferOutcome& outcome, const TConnect& connect, const std::string& year) {
    switch (outcome.end) {
        case TransferEnd::MedocUnreachable:
            return "Декларацію не передано (" + FirmAndYear(connect, year) + "): M.E.Doc не відповідає.";
        case TransferEnd::FirmNotSelected:
            return FirmRefusedText(connect) + " Декларацію не передано, у M.E.Doc нічого не створено.";
        case TransferEnd::NothingSaved:
            return "Декларацію не передано (" + FirmAndYear(connect, year) +
                   "): M.E.Doc не зберіг жодного документа. Скрипт передачі не дійшов до кінця — перегляньте "
                   "повідомлення сервера сценаріїв.";
        case TransferEnd::DeclarationOnly:
            return "Передачу не завершено (" + FirmAndYear(connect, year) + "): у M.E.Doc збережено декларацію " +
                   "(картка " + outcome.declarationCode +
                   ") без додатка. Скрипт передачі не дійшов до кінця — перегляньте повідомлення сервера сценаріїв.";
        case TransferEnd::Created: break;
    }
    std::string text = "Декларацію передано в M.E.Doc (" + FirmAndYear(connect, year) + ", форма " +
                       FormOfYear(year).DeclarationCode(connect.FormPrefix) + "): декларація — картка " +
                       outcome.declarationCode + ", додаток — картка " + outcome.appendixCode + ".\n";
    for (const std::string& line : outcome.taxAmountLines) text += "\n" + line;
    if (FormOfYear(year).minimumTaxSubtype) text += "\n\n" + MinimumTaxAppendixElsewhere(year);
    return text;
}

}  // namespace zvit::medoc
