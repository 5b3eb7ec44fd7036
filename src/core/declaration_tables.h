#pragma once

#include "core/declaration_figures.h"
#include "core/declaration_request.h"
#include "core/land_register.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zvit {

// The columns of a land table: the declaration's fills A1 … A10, the
// appendix's A2 … A11 and PRICE.
enum class TableColumn { A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, PRICE };
inline constexpr std::size_t kTableColumnCount = 12;

// The column's part of a field name: "A3" in TAB1_A3, "PRICE" in TAB1_PRICE.
std::string_view TableColumnName(TableColumn column);

// How a value is put into its field: as text, or bare, as a number in point form.
enum class FieldForm { Text, Number };

struct TableField {
    bool filled = false;
    FieldForm form = FieldForm::Text;
    // What goes into M.E.Doc; for a withheld field, the register's value instead.
    std::string value;
    // Not filled although the register holds a value: one the form cannot take.
    bool withheld = false;
};

// One row of a land table as the transfer fills it; the columns it leaves
// alone stay unfilled. A text's line breaks are CR LF, as they reach
// M.E.Doc. Rows are made one after another into the same object, whose
// fields keep their memory.
class TableRow {
public:
    const TableField& operator[](TableColumn column) const { return fields_[static_cast<std::size_t>(column)]; }
    void Clear();
    void Fill(TableColumn column, FieldForm form, std::string_view value);
    // Leaves the column unfilled, keeping the register's value that is not sent.
    void Withhold(TableColumn column, std::string_view registerValue);

    // What the user is told of the row's tax amounts besides them: from which
    // day they are prorated; empty for the whole year.
    const std::string& AmountsNote() const { return amountsNote_; }
    void SetAmountsNote(std::string note) { amountsNote_ = std::move(note); }

private:
    std::array<TableField, kTableColumnCount> fields_;
    std::string amountsNote_;
};

// The column that numbers the rows of a category's land table in the
// declaration: A1 of a grouped row; A2 of a row per plot in data sets 3 and
// 5, A1 in the others.
TableColumn RowNumberColumn(const LandCategory& category, const DeclarationRequest& request);

// The tables the declaration and its appendix get from the register, row by
// row and field by field as the transfer puts them into M.E.Doc. The script
// is written from them and the preview shows them, so the two cannot
// disagree.
class DeclarationTables {
public:
    // The figures are those ReadDeclarationFigures read from the plots for
    // the request; the three must outlive the tables.
    DeclarationTables(const LandRegister& plots, const DeclarationFigures& figures, const DeclarationRequest& request);

    // The category's land table in the declaration: one row per unit
    // valuation in grouped mode, else one per plot.
    std::size_t LandTableRowCount(const LandCategory& category) const;
    // Row `number` (from 1) of that table into `row`.
    void MakeLandTableRow(const LandCategory& category, std::size_t number, TableRow& row) const;

    // The category's table in the appendix: one row per plot.
    std::size_t AppendixRowCount(const LandCategory& category) const;
    void MakeAppendixRow(const LandCategory& category, std::size_t number, TableRow& row) const;

    // The tax totals; they grow only where the program computes the tax amounts.
    const DeclarationTotals& Totals() const { return figures_.totals; }
    // The area of all the category's plots, in every shape of the declaration.
    Decimal AreaTotal(const LandCategory& category) const { return figures_.Of(category).areaTotal; }

    const DeclarationRequest& Request() const { return request_; }

private:
    void MakeGroupedRow(const LandCategory& category, std::size_t number, TableRow& row) const;
    void MakePerPlotRow(const LandCategory& category, std::size_t number, TableRow& row) const;
    void FillDate(TableRow& row, TableColumn column, const std::string& text, bool wholeOnly) const;

    const LandRegister& plots_;
    const DeclarationFigures& figures_;
    const DeclarationRequest& request_;
};

}  // namespace zvit
