#include "workbook/workbook_reader.h"

#include "core/utf8_path.h"
#include "workbook/biff_loader.h"
#include "workbook/compound_file.h"
#include "workbook/native_reader.h"
#include "workbook/workbook_problem.h"
#include "workbook/xlsx_loader.h"

#include <filesystem>
#include <fstream>

namespace zvit::workbook {
namespace {

bool IsZip(std::string_view bytes) { return bytes.substr(0, 2) == "PK"; }

// Only a plain file can be a workbook: a folder or a device would read as
// endless or as nothing.
void RequirePlainFile(const std::filesystem::path& path) {
    std::error_code unknown;
    const std::filesystem::file_status status = std::filesystem::status(path, unknown);
    if (status.type() == std::filesystem::file_type::not_found) Fail(WorkbookProblem::Missing);
    if (std::filesystem::is_directory(status)) Fail(WorkbookProblem::Folder);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Fail(WorkbookProblem::NotWorkbook);
    }
}

std::string ReadWholeFile(const std::string& path) {
    const std::filesystem::path file = Utf8Path(path);
    RequirePlainFile(file);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) Fail(WorkbookProblem::Unreadable);
    const std::streamoff size = in.tellg();
    if (size < 0) Fail(WorkbookProblem::Unreadable);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) Fail(WorkbookProblem::Unreadable);
    return bytes;
}

// An .xls keeps its sheets in the stream "Workbook"; a password-protected
// .xlsx is a compound file holding "EncryptionInfo"; Excel 5.0/95 wrote "Book".
SheetContent LoadCompoundFile(std::string_view bytes) {
    const CompoundFile file(bytes);
    if (file.HasStream("EncryptionInfo")) Fail(WorkbookProblem::Encrypted);
    if (file.HasStream("Workbook")) {
        std::string storage;
        return LoadBiff8(file.ReadStream("Workbook", storage));
    }
    if (file.HasStream("Book")) Fail(WorkbookProblem::OldFormat);
    Fail(WorkbookProblem::NotWorkbook);
}

SheetContent LoadWorkbook(std::string_view bytes) {
    if (IsZip(bytes)) return LoadXlsx(bytes);
    if (IsCompoundFile(bytes)) return LoadCompoundFile(bytes);
    Fail(WorkbookProblem::NotWorkbook);
}

}  // namespace

std::unique_ptr<WorkbookReader> OpenNativeWorkbook(const std::string& path,
                                                   const platform::RegionalSettings& regional) {
    return WithProblemsNamed(path, [&]() -> std::unique_ptr<WorkbookReader> {
        return std::make_unique<NativeWorkbookReader>(LoadWorkbook(ReadWholeFile(path)), regional, path);
    });
}

std::unique_ptr<WorkbookReader> ReadNativeWorkbook(std::string_view bytes, const std::string& name,
                                                   const platform::RegionalSettings& regional) {
    return WithProblemsNamed(name, [&]() -> std::unique_ptr<WorkbookReader> {
        return std::make_unique<NativeWorkbookReader>(LoadWorkbook(bytes), regional, name);
    });
}

}  // namespace zvit::workbook
