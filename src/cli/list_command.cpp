#include "cli/list_command.h"

#include "cli/command_options.h"
#include "cli/console_user_interface.h"
#include "core/errors.h"
#include "core/program_state.h"

#include <ostream>

namespace zvit::cli {

void ThrowFirmRefused(const TConnect& connect) {
    std::string firm = connect.EDRPOU;
    if (!connect.Filiya_Medoc.empty()) firm += ", branch " + connect.Filiya_Medoc;
    throw UserError("M.E.Doc does not select the firm " + firm);
}

std::vector<medoc::DeclarationListRow> ListedDeclarations(const medoc::MedocSession& session, const std::string& year) {
    medoc::DeclarationRows listed;
    switch (medoc::ListDeclarations(session, year, listed)) {
        case medoc::ListingOutcome::MedocUnreachable: throw UserError("M.E.Doc does not answer");
        case medoc::ListingOutcome::FirmNotSelected: ThrowFirmRefused(session.connect);
        case medoc::ListingOutcome::Listed: break;
    }
    return listed.rows;
}

void RunList(CommandContext& context) {
    const CommandOptions options("list", context.arguments, {"--year"});
    ConsoleUserInterface ui(context.err);
    const medoc::MedocSession session{Connect, ui, context.regional};
    for (const medoc::DeclarationListRow& row : ListedDeclarations(session, options.Required("--year"))) {
        context.out << row.number << '\t' << row.modified << '\t' << row.status << '\t' << row.inspectionCode << '\t'
                    << row.code << '\n';
    }
}

}  // namespace zvit::cli
