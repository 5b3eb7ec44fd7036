#include "operations/tax_office_files.h"

#include "core/busy_indicator.h"
#include "core/errors.h"
#include "core/short_date.h"
#include "core/user_interface.h"
#include "core/utf8_path.h"
#include "platform/local_time.h"

#include <filesystem>
#include <memory>

namespace zvit::operations {
namespace {

std::string TodayText() {
    const platform::LocalDate today = platform::Today();
    return FormDateText({today.day, today.month, today.year});
}

void CreateFolder(const std::string& folder) {
    std::error_code failed;
    std::filesystem::create_directories(Utf8Path(folder), failed);
    if (failed) throw UserError("Не вдалося створити папку " + folder + ": " + failed.message());
}

// Every file written whole, or none: those put in place before one that
// fails are taken away again.
void WriteAll(const std::vector<const filing::TaxOfficeFile*>& files, const std::string& folder) {
    std::vector<std::unique_ptr<FileReplacement>> replacements;
    std::vector<std::filesystem::path> placed;
    try {
        for (const filing::TaxOfficeFile* file : files) {
            // A set of files, all or none: bytes written into a device or a pipe could not be taken back.
            replacements.push_back(
                std::make_unique<FileReplacement>(PathToUtf8(Utf8Path(folder) / file->name), StreamTarget::Refuse));
            replacements.back()->Write(file->bytes);
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            replacements[i]->Commit();
            placed.push_back(Utf8Path(folder) / files[i]->name);
        }
    } catch (const UserError&) {
        std::error_code ignored;
        for (const auto& path : placed) std::filesystem::remove(path, ignored);
        throw;
    }
}

}  // namespace

std::vector<filing::TaxOfficeDeclaration> SaveTaxOfficeFiles(ProgramState& state, const DeclarationChoice& choice,
                                                             const FirmCard& card, bool byCommunity,
                                                             const std::string& folder, const FrontEnd& frontEnd) {
    if (!HoldsPlots(state.Register)) throw UserError(medoc::kNoPlotsToTransfer);
    const BusyScope busy(frontEnd.busy, "Збереження декларації для податкової за " + choice.year + " рік");
    frontEnd.ui.ProcessMessages();
    const filing::Filer filer{state.Connect.Firm, state.Connect.EDRPOU, card};
    std::vector<filing::TaxOfficeDeclaration> declarations = filing::MakeTaxOfficeDeclarations(
        state.Register, RequestFor(state, choice, frontEnd.regional), filer, TodayText(), byCommunity);
    std::vector<const filing::TaxOfficeFile*> files;
    for (const filing::TaxOfficeDeclaration& declaration : declarations) {
        files.push_back(&declaration.declaration);
        files.push_back(&declaration.appendix);
    }
    CreateFolder(folder);
    WriteAll(files, folder);
    return declarations;
}

std::vector<std::string> TaxOfficeFilesLines(const std::vector<filing::TaxOfficeDeclaration>& declarations) {
    std::vector<std::string> lines;
    for (const filing::TaxOfficeDeclaration& declaration : declarations) {
        const std::string scope = declaration.community.empty() ? (declarations.size() > 1 ? "загальна" : "декларація")
                                                                : "громада " + declaration.community;
        lines.push_back(scope + ", ділянок: " + std::to_string(declaration.plots) + "\t" +
                        declaration.declaration.name + "\t" + declaration.appendix.name);
    }
    return lines;
}

}  // namespace zvit::operations
