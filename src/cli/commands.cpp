#include "cli/commands.h"

#include "cli/consolidate_command.h"
#include "cli/import_command.h"
#include "cli/list_command.h"

namespace zvit::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"import", "import WORKBOOK    the plots of the workbook's register, one line each", RunImport},
        {"list", "list --year Y      the firm's declarations of the year in M.E.Doc, one line each", RunList},
        {"consolidate", "consolidate --year Y --codes C1,C2,...\n"
                        "                     the consolidated declaration and appendix of those declarations",
         RunConsolidate},
    };
    return commands;
}

}  // namespace zvit::cli
