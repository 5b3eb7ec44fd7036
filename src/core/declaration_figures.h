#pragma once

#include "core/declaration_request.h"
#include "core/errors.h"
#include "core/land_register.h"

#include <array>
#include <string>
#include <vector>

namespace zvit {

// The numbers the declaration script takes from one plot.
struct PlotFigures {
    std::string unitValuation;  // NgoPerArea's text
    double area = 0;            // read only where the script needs the number
    double unitValue = 0;       // the unit valuation as a number, for the tax amounts
};

// The plots of one category that share a unit-valuation text.
struct ValuationGroup {
    std::string unitValuation;  // point form
    std::string areaSum;        // the sum of their areas as number text in point form
};

struct CategoryFigures {
    std::vector<PlotFigures> plots;      // in array order
    std::vector<ValuationGroup> groups;  // grouped mode only, in text order
    double rate = 0;                     // read only for the tax amounts
};

using DeclarationFigures = std::array<CategoryFigures, kCategoryCount>;

// The column of the rate fields in the problems.
inline constexpr const char* kRateColumn = "Ставка податку";

// A register value that would spoil the declaration.
struct DeclarationProblem {
    int category = 0;    // k, 1 … 5
    int plot = 0;        // the row number in the category's grid; 0 when no single plot's
    int field = 0;       // the plot's field in question (kArea, kValuation); 0 for the category's rate
    std::string column;  // the field's column head, or kRateColumn
    std::string text;    // the value in question
    std::string reason;
};

// Thrown instead of a script; the text lists every problem, one per line.
class DeclarationProblems : public UserError {
public:
    explicit DeclarationProblems(std::vector<DeclarationProblem> problems);
    const std::vector<DeclarationProblem>& Problems() const { return problems_; }

private:
    std::vector<DeclarationProblem> problems_;
};

// The separator of a number text in point form and in comma form. A number
// text holds no "," or "." but its separator, so CommaToDot and DotToComma
// change only that, and the text can be written in either form at once.
inline char PointFormSeparator(char decimalSeparator) { return decimalSeparator == ',' ? '.' : decimalSeparator; }
inline char CommaFormSeparator(char decimalSeparator) { return decimalSeparator == '.' ? ',' : decimalSeparator; }

// Reads every number the script needs out of the register, checking on the
// way that each value bound for a number slot is one, so that nothing
// half-built comes of a register that cannot be transferred: a value bound
// for a number slot that is no number, a total-value plot whose area reads as
// 0, a text that cannot be read as a number at all. In grouped mode it stores
// each plot's unit valuation in field 12. Throws DeclarationProblems listing
// every value that fails.
DeclarationFigures ReadDeclarationFigures(LandRegister& plots, const DeclarationRequest& request);

}  // namespace zvit
