#pragma once

#include "core/declaration_request.h"
#include "core/firm_card.h"
#include "core/land_register.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zvit::filing {

// Who files: the firm's name and tax code, and what its card adds.
struct Filer {
    std::string name;
    std::string taxCode;  // ЄДРПОУ
    FirmCard card;
};

struct TaxOfficeFile {
    std::string name;   // by the tax office's naming rule
    std::string bytes;  // XML in code page 1251
};

// A declaration with its appendix 1, linked both ways by LINKED_DOCS.
struct TaxOfficeDeclaration {
    std::string community;  // the КАТОТТГ code of a community's declaration; empty for the general one
    std::size_t plots = 0;
    TaxOfficeFile declaration;
    TaxOfficeFile appendix;
};

// How many plots lie in each community, by the КАТОТТГ code of the plot,
// in the codes' order: the declarations by community, listed before they
// are written.
struct CommunityPlots {
    std::string code;
    std::size_t plots = 0;
};
std::vector<CommunityPlots> CommunitiesOf(const LandRegister& plots);

// The declaration of the register for the tax office, as the request shapes
// it, filled on `fillDate` (дд.мм.рррр): the figures are those the transfer,
// the preview and the export take, every row's tax amounts included, which
// M.E.Doc would otherwise compute. By community: the general declaration of
// every plot first, then one per КАТОТТГ code of the plots, in the codes'
// order, each with its plots. Throws UserError for a year or a firm whose
// files are not written here (TaxOfficeFilesRefusal), or a card that misses an item, and
// DeclarationProblems naming every register value the files cannot take;
// nothing is made then. In grouped mode it stores each plot's unit
// valuation in field 12, as the transfer does.
std::vector<TaxOfficeDeclaration> MakeTaxOfficeDeclarations(LandRegister& plots, DeclarationRequest request,
                                                            const Filer& filer, const std::string& fillDate,
                                                            bool byCommunity);

}  // namespace zvit::filing
