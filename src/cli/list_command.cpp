#include "cli/list_command.h"

#include "cli/command_options.h"
#include "cli/console_user_interface.h"
#include "core/errors.h"
#include "core/program_state.h"

#include <ostream>

namespace zvit::cli {

std::vector<medoc::DeclarationListRow> ListedDeclarations(const medoc::MedocSession& session, const std::string& year) {
    medoc::DeclarationRows listed;
    switch (medoc::ListDeclarations(session, year, listed)) {
        case medoc::ListingOutcome::MedocUnreachable: throw UserError("M.E.Doc не відповідає: список не прочитано.");
        case medoc::ListingOutcome::FirmNotSelected: throw UserError(medoc::FirmRefusedText(session.connect));
        case medoc::ListingOutcome::Listed: break;
    }
    return listed.rows;
}

void RunList(CommandContext& context) {
    const CommandOptions options("list", context.arguments, {"--year"});
    ConsoleUserInterface ui(context.err);
    const medoc::MedocSession session{Connect, ui, context.regional};
    for (const medoc::DeclarationListRow& row : ListedDeclarations(session, options.RequiredYear())) {
        context.out << row.number << '\t' << row.modified << '\t' << row.status << '\t' << row.inspectionCode << '\t'
                    << row.code << '\t' << row.form << '\n';
    }
}

}  // namespace zvit::cli
