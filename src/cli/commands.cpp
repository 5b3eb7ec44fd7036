#include "cli/commands.h"

#include "cli/import_command.h"

namespace zvit::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"import", "import WORKBOOK    the plots of the workbook's register, one line each", RunImport},
    };
    return commands;
}

}  // namespace zvit::cli
