#include "operations/tax_office_files.h"

#include "core/busy_indicator.h"
#include "core/declaration_filing.h"
#include "core/errors.h"
#include "core/short_date.h"
#include "core/user_interface.h"
#include "core/utf8_path.h"
#include "filing/document_head.h"
#include "platform/local_time.h"

#include <algorithm>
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

// The firm's files of the period that the set does not hold, taken away once it is written whole.
void RemoveTheOthers(const std::vector<std::string>& periodFiles, const std::vector<const filing::TaxOfficeFile*>& set,
                     const std::string& folder) {
    std::vector<std::string> kept;
    for (const std::string& name : periodFiles) {
        const bool written = std::any_of(set.begin(), set.end(), [&](const auto* file) { return file->name == name; });
        std::error_code failed;
        if (!written && !std::filesystem::remove(Utf8Path(folder) / name, failed) && failed) kept.push_back(name);
    }
    if (kept.empty()) return;
    std::string text =
        "Файли для податкової записано, але не вдалося вилучити з папки " + folder + " ці файли того самого періоду:";
    for (const std::string& name : kept) text += "\n" + name;
    throw UserError(text);
}

}  // namespace

std::vector<std::string> FilesOfThePeriod(const std::string& folder, const std::string& taxCode,
                                          const std::string& year) {
    std::vector<std::string> names;
    const int reportingYear = FourDigitYear(year).value_or(0);
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder), failed)) {
        const std::string name = PathToUtf8(entry.path().filename());
        if (filing::IsDeclarationFileOf(name, taxCode, reportingYear)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string PeriodFilesText(const std::vector<std::string>& names, const std::string& folder, const std::string& year) {
    constexpr std::size_t kNamed = 6;
    std::string text = "У папці " + folder + " вже є файли декларації цієї фірми за " + year + " рік:";
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) text += "\n" + names[i];
    if (names.size() > kNamed) text += "\n… і ще " + std::to_string(names.size() - kNamed);
    return text;
}

filing::TaxOfficeFileSet SaveTaxOfficeFiles(ProgramState& state, const DeclarationChoice& choice, const FirmCard& card,
                                            bool byCommunity, const std::string& folder, const FrontEnd& frontEnd,
                                            const std::optional<MinimumTaxRegister>& minimumTaxRegister,
                                            PeriodFiles periodFiles) {
    if (!HoldsPlots(state.Register)) throw UserError(kNoPlotsToTransfer);
    const std::vector<std::string> standing = FilesOfThePeriod(folder, state.Connect.EDRPOU, choice.year);
    if (!standing.empty() && periodFiles == PeriodFiles::Refuse) {
        throw UserError(PeriodFilesText(standing, folder, choice.year) +
                        "\nФайли не записано: два набори одного періоду в одній папці податкова не розбере. "
                        "Щоб записаний набір заступив їх усі, дайте --replace; або вкажіть іншу папку.");
    }
    const BusyScope busy(frontEnd.busy, "Збереження декларації для податкової за " + choice.year + " рік");
    frontEnd.ui.ProcessMessages();
    const filing::Filer filer{state.Connect.Firm, state.Connect.EDRPOU, card};
    filing::TaxOfficeFileSet set = filing::MakeTaxOfficeDeclarations(
        state.Register, RequestFor(state, choice, frontEnd.regional), filer, TodayText(), byCommunity,
        minimumTaxRegister ? &*minimumTaxRegister : nullptr);
    std::vector<const filing::TaxOfficeFile*> files;
    for (const filing::TaxOfficeDeclaration& declaration : set.declarations) {
        for (const filing::TaxOfficeFile* file : declaration.Files()) files.push_back(file);
    }
    CreateFolder(folder);
    WriteAll(files, folder);
    RemoveTheOthers(standing, files, folder);
    return set;
}

std::vector<std::string> TaxOfficeFilesLines(const filing::TaxOfficeFileSet& set, char decimalSeparator,
                                             std::string_view separator) {
    std::vector<std::string> lines;
    for (const filing::TaxOfficeDeclaration& declaration : set.declarations) {
        const std::string scope = declaration.community.empty()
                                      ? (set.declarations.size() > 1 ? "загальна" : "декларація")
                                      : "громада " + declaration.community;
        std::string line =
            scope + ", ділянок: " + std::to_string(declaration.plots) +
            ", податкове зобов'язання за рік: " + declaration.totalLiability.Text(kMoneyDecimals, decimalSeparator);
        for (const filing::TaxOfficeFile* file : declaration.Files()) line += std::string(separator) + file->name;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace zvit::operations
