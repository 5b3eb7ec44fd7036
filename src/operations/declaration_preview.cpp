#include "operations/declaration_preview.h"

#include "core/busy_indicator.h"
#include "core/errors.h"
#include "core/user_interface.h"
#include "workbook/declaration_export.h"

namespace zvit::operations {

std::vector<RegisterFinding> CheckRegister(const ProgramState& state, const DeclarationChoice& choice,
                                           const FrontEnd& frontEnd,
                                           const std::optional<MinimumTaxRegister>& minimumTaxRegister) {
    return zvit::CheckRegister(state.Register, RequestFor(state, choice, frontEnd.regional),
                               minimumTaxRegister ? &*minimumTaxRegister : nullptr);
}

std::unique_ptr<DeclarationPreview> PreviewDeclaration(const ProgramState& state, const DeclarationChoice& choice,
                                                       const FrontEnd& frontEnd,
                                                       std::optional<MinimumTaxRegister> minimumTaxRegister) {
    if (!HoldsPlots(state.Register)) throw UserError(kNoPlotsToTransfer);
    return std::make_unique<DeclarationPreview>(state.Register, RequestFor(state, choice, frontEnd.regional),
                                                std::move(minimumTaxRegister));
}

void ExportDeclaration(const DeclarationPreview& preview, const TConnect& connect, const std::string& path,
                       const FrontEnd& frontEnd) {
    const BusyScope busy(frontEnd.busy, "Збереження декларації в книгу Excel");
    frontEnd.ui.ProcessMessages();
    workbook::ExportDeclaration(preview, connect.Firm, path);
}

}  // namespace zvit::operations
