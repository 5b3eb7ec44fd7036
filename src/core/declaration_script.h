#pragma once

#include "core/errors.h"
#include "core/land_register.h"
#include "core/script_lines.h"
#include "core/tax_rates.h"
#include "core/text_helpers.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zvit {

// What the register's valuation column holds (the main window's valuation mode).
enum class ValuationMode {
    PerUnitArea,  // "НГО": the valuation of one unit of area
    PlotTotal,    // "Загальна сума": the value of the whole plot
};

// The three options of the main window that shape the declaration.
struct DeclarationOptions {
    bool grouped = true;      // cbWrap: one row per unit valuation instead of one per plot
    bool clarifying = false;  // cbUtoch: the tax amounts are computed here
    ValuationMode valuation = ValuationMode::PlotTotal;
};

// Everything the declaration script needs besides the plots.
struct DeclarationRequest {
    DeclarationOptions options;
    std::string year;        // as the user left it in the options dialog
    RateTexts rates;         // as the rate fields show them, in category order
    std::string edrpou;
    std::string branch;      // the firm's branch in M.E.Doc
    std::string formPrefix;  // "F" or "J"
    std::string tempDir;     // without a trailing separator
    char decimalSeparator = ',';
    std::string shortDateFormat = "dd.MM.yyyy";
    std::function<std::string()> newGuid = NewGuidStr;  // called once per document
};

// The tax totals; they grow only in a clarifying declaration of one row per plot.
struct DeclarationTotals {
    std::array<double, 4> quarters{};
    double year = 0;
};

struct DeclarationScript {
    ScriptLines lines;
    DeclarationTotals totals;
};

// A register value that would spoil the declaration.
struct DeclarationProblem {
    int category = 0;  // k, 1 … 5
    int plot = 0;      // the row number in the category's grid; 0 when no single plot's
    std::string column;
    std::string text;  // the value in question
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

// The script that creates the declaration and its linked appendix in M.E.Doc
// and the tax totals. In grouped mode it stores each plot's unit valuation
// in field 12 of the record. Nothing half-built comes out of it: when a value
// would go into a number slot without being a number, a total-value plot's
// area reads as 0 or a text cannot be read as a number at all, it throws
// DeclarationProblems naming every such value.
DeclarationScript MakeDeclarationScript(LandRegister& plots, const DeclarationRequest& request);

// The unit valuation of one plot: in "НГО" mode the valuation text as it
// stands; in total-value mode valuation ÷ area rounded to hundredths, as
// number text in point form. Throws ConversionError for an unreadable text
// and UserError for an area of 0 in total-value mode.
std::string NgoPerArea(const std::string& area, const std::string& valuation, ValuationMode mode,
                       char decimalSeparator);

// Appends the three lines that create the result file: the script holds it
// open from its start to its end, which is how the program sees it finish.
void AddResultFileLines(ScriptLines& lines, const std::string& tempDir);

// x rounded to hundredths: x ÷ 0.01 to the nearest integer, an exact half to
// the even one, × 0.01.
double RoundToHundredths(double x);

// The number text of a value RoundToHundredths gave: the text FloatToText
// writes in plain notation, made from the value's count of hundredths at a
// fraction of the cost (a clarifying declaration writes five per plot).
std::string HundredthsNumberText(double rounded, char decimalSeparator);

// True for a text the script language reads as a number: an optional sign,
// digits with at most one point among them, at least one digit.
bool IsScriptNumber(const std::string& text);

// The five messages that show the totals: "1 квартал: " … "річна: ".
std::array<std::string, 5> TotalsMessages(const DeclarationTotals& totals, char decimalSeparator);

}  // namespace zvit
