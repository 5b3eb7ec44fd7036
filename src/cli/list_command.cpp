#include "cli/list_command.h"

#include "cli/command_options.h"
#include "operations/declarations.h"

#include <ostream>

namespace zvit::cli {

void RunList(CommandContext& context) {
    const CommandOptions options("list", context.arguments, {"--year"});
    const auto rows = operations::ListedDeclarations(context.state.Connect, options.RequiredYear(), context.frontEnd);
    for (const medoc::DeclarationListRow& row : rows) {
        context.out << row.number << '\t' << row.modified << '\t' << row.status << '\t' << row.inspectionCode << '\t'
                    << row.code << '\t' << row.form << '\n';
    }
}

}  // namespace zvit::cli
