#pragma once

#include "core/declaration_forms.h"
#include "medoc/medoc_session.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace zvit::medoc {

// One declaration as the declarations list shows it; every value as text.
struct DeclarationListRow {
    std::string number;          // running number, from 1
    std::string modified;        // MODDATE
    std::string status;          // "Готується", "Вірний", "Помилковий" or empty
    std::string inspectionCode;  // DPACD2 of the declaration's MAIN
    std::string code;            // CODE, by which the declaration is opened
    std::string form;            // the declaration's form code, "J0103803" or "J0103805"
    // Made by the consolidation: its appendix holds plots without a cadastral
    // number, grouped by region and KOATUU code, as only the consolidation writes them.
    bool consolidated = false;
};

// Where the listing puts its rows as it reads them, so that the rows read
// before a failure stay.
class DeclarationListSink {
public:
    virtual ~DeclarationListSink() = default;

    // The firm is selected: what was listed before goes.
    virtual void Clear() = 0;
    virtual void Add(const DeclarationListRow& row) = 0;
};

// Keeps the rows, for the command line and the tests.
class DeclarationRows : public DeclarationListSink {
public:
    std::vector<DeclarationListRow> rows;

    void Clear() override { rows.clear(); }
    void Add(const DeclarationListRow& row) override { rows.push_back(row); }
};

enum class ListingOutcome {
    MedocUnreachable,  // ConnectMedoc gave up (and told the user why); nothing was listed
    FirmNotSelected,   // M.E.Doc refused the firm; nothing was listed
    Listed,
};

// The firm's declarations of the year: those of the earlier form version in
// the order M.E.Doc delivers them, then those of the version the transfer
// makes, numbered on from the first. The year is compared with characters 7
// to 10 of PERDATE (dd.mm.yyyy) before a declaration is opened to read its
// inspection code.
ListingOutcome ListDeclarations(const MedocSession& session, const std::string& year, DeclarationListSink& sink);

// The codes of the appendices of the form by the code of their declaration,
// in the order delivered. Codes meet as the texts they print to, as the
// list shows them.
std::unordered_map<std::string, std::vector<automation::Variant>> AppendixCodesByParent(
    const MedocSession& session, const Application& application, const std::string& appendixForm);

}  // namespace zvit::medoc
