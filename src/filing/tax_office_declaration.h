#pragma once

#include "core/declaration_filing.h"
#include "core/declaration_request.h"
#include "core/firm_card.h"
#include "core/land_register.h"

#include <cstddef>
#include <optional>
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

// A declaration with its appendix 1 and, where the set has one, its
// appendix 3, linked both ways by LINKED_DOCS.
struct TaxOfficeDeclaration {
    std::string community;  // the КАТОТТГ code of a community's declaration; empty for the general one
    std::size_t plots = 0;
    TaxOfficeFile declaration;
    TaxOfficeFile appendix;
    std::optional<TaxOfficeFile> minimumTax;
    // What the declaration says the firm owes for the year: row 05 where
    // appendix 3 goes with it, else row 03.
    Decimal totalLiability;

    // Its files, the declaration first.
    std::vector<const TaxOfficeFile*> Files() const;
};

// The declarations of a year's set, and why it has no appendix 3 where it has none.
struct TaxOfficeFileSet {
    std::vector<TaxOfficeDeclaration> declarations;
    std::string noMinimumTaxReason;
};

// How many plots lie in each community, by the КАТОТТГ code of the plot,
// in the codes' order: the declarations by community, listed before they
// are written.
struct CommunityPlots {
    std::string code;
    std::size_t plots = 0;
};
std::vector<CommunityPlots> CommunitiesOf(const LandRegister& plots);

// The firm's items the head takes that the form cannot take, one line each
// ("КВЕД: має вигляд 00.00, наприклад 01.11"); empty for a filer the form takes.
std::vector<std::string> FilerFaults(const Filer& filer);

// The declaration of the register for the tax office, as the request shapes
// it, filled on `fillDate` (дд.мм.рррр): the figures of DeclarationFiling,
// every row's tax amounts included, which M.E.Doc would otherwise compute,
// and appendix 3 of the МПЗ year's register (the declaration's own where
// none is given) where the request gives the taxes paid. Throws UserError
// for a year or a firm whose files are not written here
// (TaxOfficeFilesRefusal), or a card that misses an item, and DeclarationProblems naming every register value the
// files cannot take; nothing is made then. In grouped mode it stores each
// plot's unit valuation in field 12, as the transfer does.
TaxOfficeFileSet MakeTaxOfficeDeclarations(LandRegister& plots, DeclarationRequest request, const Filer& filer,
                                           const std::string& fillDate, bool byCommunity,
                                           const MinimumTaxRegister* minimumTaxRegister = nullptr);

}  // namespace zvit::filing
