#include "workbook/workbook_reader.h"

#include "core/errors.h"
#include "core/utf8_path.h"
#include "workbook/biff_loader.h"
#include "workbook/compound_file.h"
#include "workbook/native_reader.h"
#include "workbook/workbook_problem.h"
#include "workbook/xlsx_loader.h"

#include <filesystem>
#include <fstream>
#include <new>

namespace zvit::workbook {
namespace {

bool IsZip(std::string_view bytes) { return bytes.substr(0, 2) == "PK"; }

std::string ReadWholeFile(const std::string& path) {
    // A folder opens as a stream here, of no sensible size.
    if (std::filesystem::is_directory(Utf8Path(path))) Fail(WorkbookProblem::Unreadable);
    std::ifstream in(Utf8Path(path), std::ios::binary | std::ios::ate);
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
    if (file.HasStream("Workbook")) return LoadBiff8(file.ReadStream("Workbook"));
    if (file.HasStream("Book")) Fail(WorkbookProblem::OldFormat);
    Fail(WorkbookProblem::NotWorkbook);
}

SheetContent LoadWorkbook(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    if (IsZip(bytes)) return LoadXlsx(bytes);
    if (IsCompoundFile(bytes)) return LoadCompoundFile(bytes);
    Fail(WorkbookProblem::NotWorkbook);
}

}  // namespace

std::unique_ptr<WorkbookReader> OpenNativeWorkbook(const std::string& path,
                                                   const platform::RegionalSettings& regional) {
    try {
        return std::make_unique<NativeWorkbookReader>(LoadWorkbook(path), regional);
    } catch (const WorkbookFault& fault) {
        throw UserError(ProblemMessage(fault.problem, path));
    } catch (const std::length_error&) {
        throw UserError(ProblemMessage(WorkbookProblem::Damaged, path));
    }
}

}  // namespace zvit::workbook
