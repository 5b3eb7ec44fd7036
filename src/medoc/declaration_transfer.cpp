#include "medoc/declaration_transfer.h"

#include "core/script_file.h"
#include "core/script_runner.h"
#include "core/text_helpers.h"
#include "core/user_interface.h"
#include "medoc/medoc_connection.h"

#include <vector>

namespace zvit::medoc {

DeclarationRequest RequestFor(const DeclarationOptions& options, const std::string& year, const RateTexts& rates,
                              const TConnect& connect, const std::string& tempDir,
                              const platform::RegionalSettings& regional) {
    DeclarationRequest request;
    request.options = options;
    request.year = year;
    request.rates = rates;
    request.edrpou = connect.EDRPOU;
    request.branch = connect.Filiya_Medoc;
    request.formPrefix = connect.FormPrefix;
    request.tempDir = tempDir;
    request.decimalSeparator = regional.decimalSeparator;
    request.shortDateFormat = regional.shortDateFormat;
    return request;
}

std::optional<TransferResult> TransferDeclaration(LandRegister& plots, DeclarationRequest request,
                                                  const TConnect& connect, UserInterface& ui, Clock& clock) {
    // The declaration asks for the first identifier, its appendix for the second.
    std::vector<std::string> identifiers;
    request.newGuid = [&identifiers, make = request.newGuid ? request.newGuid : NewGuidStr] {
        identifiers.push_back(make());
        return identifiers.back();
    };
    // The register is checked whole before M.E.Doc is contacted.
    const DeclarationFigures figures = ReadDeclarationFigures(plots, request);

    if (!ConnectMedoc(connect, ui, clock)) return std::nullopt;
    ui.ProcessMessages();
    const DeclarationTotals totals = SaveDeclarationScript(ScriptFilePath(request.tempDir), plots, figures, request);
    for (const std::string& message : TotalsMessages(totals, request.decimalSeparator)) {
        ui.ShowMessage(MessageKind::Information, kTotalsCaption, message);
    }
    ui.ProcessMessages();
    RunScriptAndWait(request.tempDir, ui, clock);
    return TransferResult{totals, identifiers.at(0), identifiers.at(1)};
}

}  // namespace zvit::medoc
