#pragma once

#include "scripthost/script.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// One token of a line: its kind and where it stands in the script's text.
struct Token {
    enum Kind { Identifier, Text, Number, Symbol } kind;
    std::string_view text;  // a text's content still has its quotes doubled
};

// Reads the statements of the script language the declaration generator
// writes, one line at a time, in order. Keywords and names in any letter
// case. The text must outlive the reader.
class StatementReader {
public:
    explicit StatementReader(std::string_view text) : text_(text) {}

    // The next statement; none after the last. Throws ScriptError at a
    // statement it does not know, at an END IF without its IF and, at the
    // end, at an IF without its END IF.
    std::optional<Statement> Next();

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
    std::vector<int> openIfLines_;
    std::vector<Token> tokens_;  // of the current line; kept to spare an allocation per line
};

// A script checked whole before any of it runs, as Windows Script Host
// compiles a script first: an error on its last line leaves nothing half
// done. It keeps only its text and its statements are read anew when it
// runs, so a script of millions of lines needs no more memory than its text.
class Script {
public:
    StatementReader Statements() const { return StatementReader(text_); }

private:
    friend Script ParseScript(std::string text);
    explicit Script(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// Checks every statement of the script. Throws ScriptError at the first it
// does not know.
Script ParseScript(std::string text);

}  // namespace zvit::scripthost
