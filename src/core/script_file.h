#pragma once

#include "core/script_lines.h"

#include <string>

namespace zvit {

// The script as Windows Script Host reads it: the lines in the ANSI code
// page, each followed by CR LF, no byte-order mark.
std::string ScriptFileContent(const ScriptLines& lines);

// Writes the declaration script FOREXEMPL.vbs into the temporary folder,
// replacing an older one. Throws UserError when it cannot be written.
void SaveDeclarationScript(const ScriptLines& lines, const std::string& tempDir);

}  // namespace zvit
