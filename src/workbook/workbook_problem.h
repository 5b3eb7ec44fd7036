#pragma once

#include <string>

namespace zvit::workbook {

// What can be wrong with a file handed to the native reader.
enum class WorkbookProblem {
    Unreadable,       // cannot be opened or read at all
    NotWorkbook,      // neither an .xlsx nor an .xls
    Damaged,          // broken zip, XML or compound file, a truncated stream
    Encrypted,        // protected by a password
    NoWorksheet,
    Oversized,        // a compressed part that would expand past a sane size
    XmlDeclarations,  // a DOCTYPE or entity declaration
    OldFormat,        // an .xls older than Excel 97
};

// Thrown inside the native reader; OpenNativeWorkbook turns it into a
// UserError that names the file.
struct WorkbookFault {
    WorkbookProblem problem;
};

[[noreturn]] inline void Fail(WorkbookProblem problem) { throw WorkbookFault{problem}; }

// The message the user reads, in the program's language.
std::string ProblemMessage(WorkbookProblem problem, const std::string& path);

}  // namespace zvit::workbook
