#pragma once

#include <string>
#include <vector>

namespace zvit {

// The script lines as Windows Script Host reads them: each converted to the
// ANSI code page and followed by CR LF, no byte-order mark.
std::string ScriptFileContent(const std::vector<std::string>& lines);

// Writes the declaration script FOREXEMPL.vbs into the temporary folder,
// replacing an older one. Throws UserError when it cannot be written.
void SaveDeclarationScript(const std::vector<std::string>& lines, const std::string& tempDir);

}  // namespace zvit
