#pragma once

#include "core/declaration_script.h"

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

// The separator of a number text in point form and in comma form. A number
// text holds no "," or "." but its separator, so CommaToDot and DotToComma
// change only that, and the text can be written in either form at once.
inline char PointFormSeparator(char decimalSeparator) { return decimalSeparator == ',' ? '.' : decimalSeparator; }
inline char CommaFormSeparator(char decimalSeparator) { return decimalSeparator == '.' ? ',' : decimalSeparator; }

// Reads every number the script needs out of the register, checking on the
// way that each value bound for a number slot is one. In grouped mode it
// stores each plot's unit valuation in field 12. Throws DeclarationProblems
// listing every value that fails.
DeclarationFigures ReadDeclarationFigures(LandRegister& plots, const DeclarationRequest& request);

// The second step of MakeDeclarationScript, for a script written as it is
// made: appends the script of the figures to lines and returns the tax
// totals.
DeclarationTotals WriteDeclarationScript(const LandRegister& plots, const DeclarationFigures& figures,
                                         const DeclarationRequest& request, ScriptLines& lines);

}  // namespace zvit
