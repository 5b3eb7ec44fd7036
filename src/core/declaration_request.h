#pragma once

#include "core/tax_rates.h"
#include "core/text_helpers.h"

#include <array>
#include <functional>
#include <string>

namespace zvit {

// What the register's valuation column holds (the main window's valuation mode).
enum class ValuationMode {
    PerUnitArea,  // "НГО": the valuation of one unit of area
    PlotTotal,    // "Загальна сума": the value of the whole plot
};

// The three options of the main window that shape the declaration.
struct DeclarationOptions {
    bool grouped = true;      // one row per unit valuation instead of one per plot
    bool clarifying = false;  // a clarifying declaration: the tax amounts are computed here
    ValuationMode valuation = ValuationMode::PlotTotal;
};

// Everything the declaration script needs besides the plots.
struct DeclarationRequest {
    DeclarationOptions options;
    std::string year;  // as the user left it in the options dialog
    RateTexts rates;   // as the rate fields show them, in category order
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

}  // namespace zvit
