#pragma once

#include "core/program_state.h"
#include "core/settings.h"
#include "operations/front_end.h"

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvit::cli {

// Wrong usage of a command: exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What every command gets: its own arguments after the command name, the
// streams to print to, the program state with ProgramDir and Connect (the
// firm of --firm, else the one saved by the main window) loaded, SETTINGS.INI,
// and what the operations need of the user: messages go to standard error,
// there is no busy window.
struct CommandContext {
    std::vector<std::string> arguments;
    std::ostream& out;
    std::ostream& err;
    ProgramState& state;
    Settings& settings;
    operations::FrontEnd frontEnd;
};

struct Command {
    const char* name;
    const char* synopsis;
    void (*run)(CommandContext&);
    // Options it takes besides those of its synopsis, told in its own help.
    const char* moreOptions = nullptr;
};

// Throws UserError when FIRM_SETTINGS.INI of the program folder has no
// section of the firm, listing the firms it has.
void RequireFirm(const std::string& programDir, const std::string& firm);

// The options every command that makes a declaration takes, for its help.
extern const char* const kDeclarationOptions;

// Every command of the front end, in the order of its help text.
const std::vector<Command>& Commands();

}  // namespace zvit::cli
