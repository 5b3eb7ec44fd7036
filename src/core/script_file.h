#pragma once

#include "core/declaration_script.h"
#include "core/script_lines.h"
#include "core/utf8_path.h"

#include <string>

namespace zvit {

// The script file as Windows Script Host reads it: the lines in the ANSI code
// page, each followed by CR LF, no byte-order mark. Lines added to Lines()
// are converted and written a piece at a time as they come; Commit puts the
// file in the place of an older one at its path, which stays as it stood
// without it (FileReplacement, which `stream` tells what to do of a device
// or a pipe).
class ScriptFile {
public:
    // Throws UserError when the file cannot be made.
    ScriptFile(const std::string& path, StreamTarget stream);
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    ScriptLines& Lines() { return lines_; }
    // Throws UserError when the file could not be written or put in place.
    void Commit();

private:
    FileReplacement file_;
    ScriptLines lines_;
};

// Writes the declaration script of the figures into the file at path as it
// is made, replacing an older one; the tax totals. Throws UserError when it
// cannot be written.
DeclarationTotals SaveDeclarationScript(const std::string& path, StreamTarget stream, const LandRegister& plots,
                                        const DeclarationFigures& figures, const DeclarationRequest& request);

}  // namespace zvit
