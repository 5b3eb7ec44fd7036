#pragma once

#include "core/errors.h"

#include <exception>
#include <new>
#include <string>

namespace zvit::workbook {

// What can be wrong with a file handed to the native reader.
enum class WorkbookProblem {
    Missing,      // no file at the path
    Unreadable,   // cannot be opened or read at all
    NotWorkbook,  // neither an .xlsx nor an .xls
    Damaged,      // broken zip, XML or compound file, a truncated stream
    Encrypted,    // protected by a password
    NoWorksheet,
    Oversized,        // a compressed part that would expand past a sane size
    TooLarge,         // more than the memory holds, or texts far larger than the file
    Folder,           // a folder given where a workbook file is wanted
    XmlDeclarations,  // a DOCTYPE or entity declaration
    OldFormat,        // an .xls older than Excel 97
};

// Thrown inside the native reader; WithProblemsNamed turns it into a
// UserError that names the file.
struct WorkbookFault {
    WorkbookProblem problem;
};

[[noreturn]] inline void Fail(WorkbookProblem problem) { throw WorkbookFault{problem}; }

// The message the user reads, in the program's language.
std::string ProblemMessage(WorkbookProblem problem, const std::string& path);

// Runs one step of reading the workbook at `path` (opening it, or reading a
// cell, which parses its format): whatever the step throws reaches the user
// as one UserError naming the file. Running out of memory means the file is
// too large or damaged; any other failure of the reader, a damaged file.
template <typename Step>
auto WithProblemsNamed(const std::string& path, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const WorkbookFault& fault) {
        throw UserError(ProblemMessage(fault.problem, path));
    } catch (const std::bad_alloc&) {
        throw UserError(ProblemMessage(WorkbookProblem::TooLarge, path));
    } catch (const std::exception&) {
        throw UserError(ProblemMessage(WorkbookProblem::Damaged, path));
    }
}

}  // namespace zvit::workbook
