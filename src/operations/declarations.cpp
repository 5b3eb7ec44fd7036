#include "operations/declarations.h"

#include "core/errors.h"
#include "operations/medoc_session_of.h"

namespace zvit::operations {

medoc::ListingOutcome ListDeclarations(const TConnect& connect, const std::string& year, const FrontEnd& frontEnd,
                                       medoc::DeclarationListSink& sink) {
    return medoc::ListDeclarations(SessionOf(connect, frontEnd, BusyShownBy::Connection), year, sink);
}

std::vector<medoc::DeclarationListRow> ListedDeclarations(const TConnect& connect, const std::string& year,
                                                          const FrontEnd& frontEnd) {
    medoc::DeclarationRows listed;
    switch (ListDeclarations(connect, year, frontEnd, listed)) {
        case medoc::ListingOutcome::MedocUnreachable: throw UserError("M.E.Doc не відповідає: список не прочитано.");
        case medoc::ListingOutcome::FirmNotSelected: throw UserError(medoc::FirmRefusedText(connect));
        case medoc::ListingOutcome::Listed: break;
    }
    return listed.rows;
}

medoc::ConsolidationOutcome Consolidate(const TConnect& connect, const std::string& year,
                                        const std::vector<medoc::DeclarationListRow>& ticked,
                                        const FrontEnd& frontEnd) {
    return medoc::RunConsolidation(SessionOf(connect, frontEnd, BusyShownBy::Connection), frontEnd.busy, year, ticked);
}

}  // namespace zvit::operations
