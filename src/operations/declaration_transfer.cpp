#include "operations/declaration_transfer.h"

#include "core/busy_indicator.h"
#include "core/errors.h"
#include "core/user_interface.h"
#include "core/utf8_path.h"
#include "operations/medoc_session_of.h"

#include <filesystem>

namespace zvit::operations {
namespace {

void CreateTempFolder(const std::string& folder) {
    std::error_code failed;
    std::filesystem::create_directories(Utf8Path(folder), failed);
    if (failed) throw UserError("Не вдалося створити тимчасову папку " + folder + ": " + failed.message());
}

}  // namespace

medoc::TransferOutcome TransferDeclaration(ProgramState& state, const DeclarationChoice& choice,
                                           const FrontEnd& frontEnd) {
    CreateTempFolder(state.TempDir);
    const BusyScope busy(frontEnd.busy, "Створення звіту за " + choice.year + " рік");
    frontEnd.ui.ProcessMessages();
    return medoc::TransferDeclaration(state.Register, RequestFor(state, choice, frontEnd.regional),
                                      SessionOf(state.Connect, frontEnd, BusyShownBy::Operation));
}

}  // namespace zvit::operations
