#pragma once

#include "core/declaration_figures.h"
#include "core/declaration_request.h"
#include "core/script_lines.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zvit {

// Appends the script that creates the declaration and its linked appendix
// in M.E.Doc, made from the figures ReadDeclarationFigures read, to lines as
// it is made, and returns the tax totals.
DeclarationTotals WriteDeclarationScript(const LandRegister& plots, const DeclarationFigures& figures,
                                         const DeclarationRequest& request, ScriptLines& lines);

// The unit valuation of one plot: in "НГО" mode its valuation; in
// total-value mode valuation ÷ area rounded half away from zero to kopecks,
// in point form as its shortest text. Nothing for an area of 0 in
// total-value mode and for a quotient beyond the range of Decimal.
std::optional<DeclarationNumber> NgoPerArea(const DeclarationNumber& area, const DeclarationNumber& valuation,
                                            ValuationMode mode);

// Appends the three lines that create the result file: the script holds it
// open from its start to its end, which is how the program sees it finish.
void AddResultFileLines(ScriptLines& lines, const std::string& tempDir);

// The five totals in the order they are shown: the quarters, then the year.
std::array<Decimal, 5> TotalsInOrder(const DeclarationTotals& totals);

// What each of them is called when shown: "1 квартал" … "річна".
inline constexpr std::array<const char*, 5> kTotalsCaptions = {"1 квартал", "2 квартал", "3 квартал", "4 квартал",
                                                               "річна"};

// What is said of the tax amounts when M.E.Doc computes them.
inline constexpr const char* kTaxAmountsByMedoc = "Суми податку обчислить M.E.Doc.";

// What the user is told of the tax amounts, a line each: where the program
// computes them, the five totals ("1 квартал: 2,50" … "річна: 25,00": money the user reads has two decimals); else that
// M.E.Doc computes them, so that no 0 reads as the tax.
std::vector<std::string> TaxAmountLines(const DeclarationTotals& totals, const DeclarationOptions& options,
                                        char decimalSeparator);

}  // namespace zvit
