#pragma once

#include "core/declaration_figures.h"
#include "core/declaration_filing.h"
#include "core/declaration_request.h"
#include "core/declaration_tables.h"
#include "core/land_register.h"

#include <memory>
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
    // for a register whose transfer would stop. Where the year's form has
    // the tax office's files, it computes what they would carry too, with
    // appendix 3 of the МПЗ year's register where one is given, else of the
    // register's own.
    DeclarationPreview(LandRegister plots, DeclarationRequest request,
                       std::optional<MinimumTaxRegister> minimumTaxRegister = {});
    DeclarationPreview(const DeclarationPreview&) = delete;
    DeclarationPreview& operator=(const DeclarationPreview&) = delete;

    const DeclarationRequest& Request() const { return request_; }
    const DeclarationTables& Tables() const { return tables_; }
    const DeclarationTotals& Totals() const { return tables_.Totals(); }
    // What is said of the tax amounts, a line each (TaxAmountLines).
    std::vector<std::string> TaxAmountLines() const;

    // The tax office's files of the register, as they would carry its
    // figures; nothing where the form or the firm has none or the
    // register's values stop them.
    const FiledDeclaration* TaxOfficeDeclaration() const;
    const MinimumTaxLiability* MinimumTax() const { return filing_ ? filing_->MinimumTax() : nullptr; }
    // Why there are no such files, or no appendix 3 with them; empty where they go whole.
    const std::string& TaxOfficeNote() const { return taxOfficeNote_; }

private:
    void ComputeTaxOfficeFiling();

    LandRegister plots_;
    DeclarationRequest request_;
    DeclarationFigures figures_;
    DeclarationTables tables_;
    std::optional<MinimumTaxRegister> minimumTaxRegister_;
    std::unique_ptr<DeclarationFiling> filing_;
    std::string taxOfficeNote_;
};

// A column of a land table as the preview and the export show it.
struct ShownColumn {
    TableColumn column;
    std::string head;
    // A number column's decimals as the declaration shows them; none for a text column.
    std::optional<int> decimals;
};

// Appendix 3's table as the preview and the export show it, the files'
// columns in the row's fields: A1 the row's number, A2 the cadastral
// number, A3 and A4 the area owned and its share of arable land, A5 and A6
// those of the area in use, A7 the valuation, A8 K, A9 the months, A10 the
// plot's МПЗ, A11 the rent.
const std::vector<ShownColumn>& MinimumTaxColumns();
void MakeMinimumTaxRow(const MinimumTaxLiability& liability, const MinimumTaxAppendix& appendix, std::size_t number,
                       TableRow& row);

// An amount of a row of the form, as the preview and the export list it.
struct FormAmount {
    std::string caption;  // "01 Загальне мінімальне податкове зобов'язання"
    Decimal amount;
};
// Rows 01 … 04 of appendix 3: the МПЗ, the taxes paid given, the counted
// rent, the difference.
std::vector<FormAmount> MinimumTaxAmounts(const MinimumTaxAppendix& appendix);
// Rows 03 … 05 of the declaration as the files carry them: the year's tax
// and its quarters, what appendix 3 adds to the first quarter, the total.
std::vector<FormAmount> LiabilityAmounts(const FiledDeclaration& declaration);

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
