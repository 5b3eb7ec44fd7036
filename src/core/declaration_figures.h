#pragma once

#include "core/declaration_request.h"
#include "core/errors.h"
#include "core/land_register.h"
#include "core/plot_tax.h"
#include "core/register_number.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zvit {

// The numbers the declaration takes from one plot, each read once.
struct PlotFigures {
    DeclarationNumber area;
    // The area cell says nothing (IsFigureLeftOut): the declaration's row leaves its area empty.
    bool areaLeftOut = false;
    DeclarationNumber unitValuation;  // NgoPerArea's, indexed as the request says
    DeclarationNumber rate;           // its own (column O), else its category's
    PlotTax tax;                      // only where the program computes the tax amounts (TaxAmountsOfRows)
};

// The plots of one category that share a rate and a unit-valuation text.
struct ValuationGroup {
    std::string unitValuation;  // point form
    Decimal unitValue;          // the same as a number
    Decimal areaSum;
    PlotTax tax;  // only where the program computes the tax amounts (TaxAmountsOfRows)
    DeclarationNumber rate;
};

struct CategoryFigures {
    std::vector<PlotFigures> plots;  // in array order
    // Grouped mode only: those of the category's rate in text order, then
    // those of the plots' own rates, by rate.
    std::vector<ValuationGroup> groups;
    DeclarationNumber rate;  // of a category with plots
    Decimal areaTotal;       // of all its plots, which the accountant checks against the register
};

struct DeclarationFigures {
    std::array<CategoryFigures, kCategoryCount> categories;
    // They grow only where the program computes the tax amounts (TaxAmountsOfRows).
    DeclarationTotals totals;

    const CategoryFigures& Of(const LandCategory& category) const {
        return categories[static_cast<std::size_t>(category.k - 1)];
    }
};

// The column of the rate fields in the problems.
inline constexpr const char* kRateColumn = "Ставка податку";

// True where the program computes the tax amounts of the declaration's
// rows: for the tax office, whose files carry them all, and for M.E.Doc
// only in a clarifying declaration of one row per plot (ComputesTaxAmounts);
// M.E.Doc computes the others itself, for the whole year.
bool TaxAmountsOfRows(const DeclarationRequest& request);

// Why the tax office's files cannot be written whatever the register holds:
// for an individual (`formPrefix` "F"), whose form is not the tax office's
// schema here, said before any dialog; for a year of a form before
// J0103806 (before 2025), or past those the schemas take (2099), said once
// the year is chosen; nothing where they can. ReadDeclarationFigures for the
// tax office throws either as a UserError before it reads a figure.
std::optional<std::string> TaxOfficeFirmRefusal(const std::string& formPrefix);
std::optional<std::string> TaxOfficeYearRefusal(const DeclarationRequest& request);
std::optional<std::string> TaxOfficeFilesRefusal(const DeclarationRequest& request);

// The most rows a table of the tax office's files takes.
inline constexpr std::size_t kTaxOfficeTableRows = 99'999;

// A register value that would spoil the declaration.
struct DeclarationProblem {
    int category = 0;    // k, 1 … 5
    int plot = 0;        // the row number in the category's grid; 0 when no single plot's
    int field = 0;       // the plot's field in question (kArea, kValuation); 0 for the category's rate
    std::string column;  // the field's column head, or kRateColumn
    std::string cell;    // the plot's field's worksheet cell ("L5"), where it has one
    std::string text;    // the value in question
    std::string reason;
};

// Thrown instead of a script or a file; the text lists every problem, one per line.
class DeclarationProblems : public UserError {
public:
    DeclarationProblems(std::vector<DeclarationProblem> problems, Destination destination);
    const std::vector<DeclarationProblem>& Problems() const { return problems_; }
    // The same text with only the first problems, and how many there are in all where that is more.
    std::string Summary(std::size_t shownProblems) const;

private:
    std::vector<DeclarationProblem> problems_;
    Destination destination_;
};

// Reads every number of the register the declaration takes, the area and
// the valuation of every plot in every shape of the declaration
// (ReadRegisterFigure, under the regional separators of the request), and
// the rates (ReadRegisterNumber),
// so that nothing half-built comes of a register that cannot be
// transferred: a text that is no number, a negative area or valuation, a
// total-value plot whose area is 0, a unit valuation, a sum or a tax too
// large for the declaration's numbers; for M.E.Doc and the workbook, whose
// numbers are doubles, too large for the 15 digits a double keeps of it
// (HoldsInDouble). Computes the tax amounts where the
// program does, each rounded half away from zero once: a plot's tax for the
// year, its first three quarters as their shares of it (10, 10 and 50 %) and
// the fourth as the rest, so that the year equals its quarters in every row
// and in the totals. In grouped mode it stores each plot's unit valuation in
// field 12. For the tax office's files besides: a table of more rows than
// they take, a region code that is no whole number, a date whose year they
// do not take, a text with a control character XML cannot carry. Throws
// DeclarationProblems listing every value that fails.
DeclarationFigures ReadDeclarationFigures(LandRegister& plots, const DeclarationRequest& request);

// A category's area as its declaration states it (CategoryFigures::areaTotal,
// in every shape of the declaration): the sum of its plots' areas, each read
// as the declaration reads it. A plot whose area is no number adds nothing and
// is named, as the register check names it.
struct CategoryArea {
    Decimal total;
    std::vector<int> unreadRows;  // the grid's rows, from 1, of the plots whose area is no number
    bool tooLarge = false;        // the sum is beyond the declaration's numbers
};
CategoryArea ReadCategoryArea(const TRillya& plots, const NumberConvention& numbers);

}  // namespace zvit
