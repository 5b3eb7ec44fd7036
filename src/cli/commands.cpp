#include "cli/commands.h"

namespace zvit::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {};
    return commands;
}

}  // namespace zvit::cli
