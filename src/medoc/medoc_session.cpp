#include "medoc/medoc_session.h"

namespace zvit::medoc {

bool SelectFirmOf(const Application& application, const TConnect& connect) {
    automation::Variant edrpou = connect.EDRPOU;
    automation::Variant branch = connect.Filiya_Medoc;
    return application.SelectFirm(automation::ByRef(edrpou), automation::ByRef(branch));
}

std::string FirmRefusedText(const TConnect& connect) {
    std::string firm = std::string("з кодом ") + TaxCodeKind(connect.EDRPOU) + " " + connect.EDRPOU;
    if (!connect.Filiya_Medoc.empty()) firm += " (філія " + connect.Filiya_Medoc + ")";
    return "M.E.Doc не обрав фірму " + firm +
           ": перевірте, що вона є в M.E.Doc і що код у налаштуваннях фірми "
           "правильний.";
}

}  // namespace zvit::medoc
