#include "cli/commands.h"

#include "cli/consolidate_command.h"
#include "cli/declaration_commands.h"
#include "cli/import_command.h"
#include "cli/list_command.h"

namespace zvit::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"import", "import WORKBOOK    the plots of the workbook's register, one line each", RunImport},
        {"script",
         "script WORKBOOK --year Y --out FILE [--no-wrap] [--ngo] [--utoch] [--rates R1,...,R5]\n"
         "                     the declaration script the transfer would run, and its five totals",
         RunScript},
        {"transfer",
         "transfer WORKBOOK --year Y [--no-wrap] [--ngo] [--utoch] [--rates R1,...,R5]\n"
         "                     the declaration into the firm's M.E.Doc; the totals and the card codes",
         RunTransfer},
        {"check",
         "check WORKBOOK [--no-wrap] [--ngo] [--utoch] [--rates R1,...,R5]\n"
         "                     the register check: problems that stop a transfer and warnings,\n"
         "                     one line each (severity, category, row, column, text, message)",
         RunCheck},
        {"export",
         "export WORKBOOK --year Y --out FILE.xlsx [--no-wrap] [--ngo] [--utoch] [--rates R1,...,R5]\n"
         "                     the declaration the transfer would make, saved as a workbook",
         RunExport},
        {"list", "list --year Y      the firm's declarations of the year in M.E.Doc, one line each", RunList},
        {"consolidate",
         "consolidate --year Y --codes C1,C2,...\n"
         "                     the consolidated declaration and appendix of those declarations",
         RunConsolidate},
    };
    return commands;
}

}  // namespace zvit::cli
