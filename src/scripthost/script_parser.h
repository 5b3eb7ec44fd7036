#pragma once

#include "scripthost/script.h"

#include <stdexcept>
#include <string>

namespace zvit::scripthost {

// An error of the script, with the line it stands on (from 1).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// Parses the statements of the script language the declaration generator
// writes. Keywords and names in any letter case. Throws ScriptError at the
// first statement it does not know.
Script ParseScript(const std::string& text);

}  // namespace zvit::scripthost
