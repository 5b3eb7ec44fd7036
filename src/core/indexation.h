#pragma once

#include "core/ini_file.h"
#include "core/valuation_index.h"

#include <optional>
#include <string>
#include <vector>

namespace zvit {

// How the register's valuations are indexed: by a coefficient given (1
// where the register holds indexed valuations, the default), or from the
// year of the valuation by the coefficients published since.
struct IndexationChoice {
    ValuationIndex given;
    std::optional<int> valuationYear;
};

// The coefficients that apply: the declaration's, as of 1 January of the
// reporting year (art. 292¹.2), and the МПЗ's, as of 1 January of the МПЗ
// year (art. 38¹.2). A coefficient given serves both.
struct Indexation {
    ValuationIndex declaration;
    ValuationIndex minimumTax;
};

// Throws UserError for a valuation's year whose coefficients the table does
// not hold up to the reporting year.
Indexation IndexationOf(const IndexationChoice& choice, int reportingYear);

// What the summary and the preview say of it: "коефіцієнт індексації
// нормативної грошової оцінки 1,2096 (оцінка 2024 року)", or that the
// register's valuations are taken as they stand.
std::string IndexationText(const IndexationChoice& choice, const Indexation& indexation, char decimalSeparator);

// The choice stored with the rates: "IndexCoefficient" in point form and
// "IndexValuationYear", empty for a coefficient given. A stored value that
// cannot be read is named in `faults` and counts as 1.
IndexationChoice ReadIndexationChoice(const IniFile& settings, std::vector<std::string>& faults);
void WriteIndexationChoice(IniFile& settings, const IndexationChoice& choice);

}  // namespace zvit
