#pragma once

#include "core/declaration_figures.h"
#include "core/declaration_request.h"
#include "core/declaration_tables.h"
#include "core/land_register.h"

#include <optional>
#include <string>
#include <vector>

namespace zvit {

// What a transfer would make of a register, before anything reaches
// M.E.Doc: the rows of the declaration's land tables and of its appendix,
// and the five totals, drawn from the same DeclarationTables as the script.
// It keeps a register of its own, so it stands while the main window's
// register changes.
class DeclarationPreview {
public:
    // Reads the register as the transfer does. Throws DeclarationProblems
    // for a register whose transfer would stop.
    DeclarationPreview(LandRegister plots, DeclarationRequest request);
    DeclarationPreview(const DeclarationPreview&) = delete;
    DeclarationPreview& operator=(const DeclarationPreview&) = delete;

    const DeclarationRequest& Request() const { return request_; }
    const DeclarationTables& Tables() const { return tables_; }
    const DeclarationTotals& Totals() const { return tables_.Totals(); }
    // What is said of the tax amounts, a line each (TaxAmountLines).
    std::vector<std::string> TaxAmountLines() const;

private:
    LandRegister plots_;
    DeclarationRequest request_;
    DeclarationFigures figures_;
    DeclarationTables tables_;
};

// A column of a land table as the preview and the export show it.
struct ShownColumn {
    TableColumn column;
    std::string head;
    // A number column's decimals as the declaration shows them; none for a text column.
    std::optional<int> decimals;
};

// The columns of the category's land table in the declaration that the
// options fill: the row number, the area, the unit valuation and the rate,
// and in a clarifying declaration of one row per plot the tax amounts.
std::vector<ShownColumn> LandTableColumns(const LandCategory& category, const DeclarationRequest& request);

// The columns of the appendix, the grid's columns in their order and the unit valuation.
const std::vector<ShownColumn>& AppendixColumns();

// A field's value as the user reads it: a text as it stands, a number with
// the regional decimal separator; nothing for a field that is not sent.
std::string ShownValue(const TableField& field, char decimalSeparator);

// What is told of a field that is not sent although the register holds a
// value for it (a registration date that is no whole date): the value and
// why; nothing for every other field.
std::optional<std::string> NotSentNote(const TableField& field);

// The number of a text that is a plain one: an optional "-", digits and at
// most one decimal separator, "," or "." (a number field's value in point
// form, or a number in comma form); nothing for any other text, or for
// digits beyond the range of Decimal. A number field holds no more
// decimals than its column shows.
std::optional<Decimal> PlainNumber(std::string_view text);

}  // namespace zvit
