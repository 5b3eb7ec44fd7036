#pragma once

#include "core/decimal.h"
#include "core/land_register.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The grouping of the consolidated declaration: the land rows of the ticked
// declarations and appendices merged category by category.
namespace zvit {

// One plot of an appendix as the consolidation reads it: what it groups by and sums.
struct AppendixPlot {
    std::string regionCode;  // A9
    std::string koatuuCode;  // A10
    Decimal area;            // A11
};

// One row of the consolidated appendix: the plots of one region code and
// KOATUU code with their total area.
struct AppendixGroupRow {
    std::string regionCode;  // A9
    std::string koatuuCode;  // A10
    Decimal area;            // A11
};

// One row of the consolidated declaration: the rows of one unit valuation
// and one tax rate with their total area.
struct DeclarationGroupRow {
    Decimal area;                    // A3
    Decimal unitValuation;           // A4
    std::optional<Decimal> taxRate;  // A5, only for a valuation above 0
};

// Groups the plots by region code "&" KOATUU code, summing their areas
// exactly. The key is split back at its first "&", so a region code holding
// "&" passes the rest to the KOATUU code. Throws UserError for a sum beyond
// the range of Decimal.
std::vector<AppendixGroupRow> GroupAppendixRows(const std::vector<AppendixPlot>& plots);

// Groups the rows by their unit valuation and their tax rate, summing their
// areas exactly; each group keeps its rate. The rate of a valuation of 0 or
// below is none and parts no rows. Groups come in the text order of their
// valuations, then of their rates, as the regional settings write them.
// Throws UserError for a sum beyond the range of Decimal.
std::vector<DeclarationGroupRow> GroupDeclarationRows(const TZRillya& rows, char decimalSeparator);

// The common rule of both: keys that differ only in letter case form one
// group, which keeps the form read first and sums every entry of the group
// in reading order; groups come in ascending order of their keys compared
// without regard to case (ASCII and Cyrillic letters folded to lower case,
// then code point order). The amounts are areas: throws UserError for a
// sum beyond the range on the way, and for a group's area beyond what a
// double keeps of it (HoldsInDouble), as M.E.Doc holds it.
struct KeyedAmount {
    std::string key;
    Decimal amount;
};
std::vector<KeyedAmount> GroupByKey(const std::vector<KeyedAmount>& entries);

// A plot that more than one of the declarations to be merged holds: its
// area would count once for each.
struct SharedPlot {
    std::string cadastralNumber;
    std::vector<std::size_t> declarations;  // their places in the list given, ascending
};

// The cadastral numbers found in the appendices of more than one of the
// declarations (one list of numbers each), in order of first appearance.
// Blank numbers name no plot and are passed over.
std::vector<SharedPlot> SharedPlots(const std::vector<std::vector<std::string>>& cadastralNumbers);

// What the user is asked before merging declarations that share plots;
// each declaration named by the label at its place, each plot by its
// cadastral number and the area found for it in `areas` (hectares as
// M.E.Doc gives them), where there is one.
std::string SharedPlotsQuestion(const std::vector<SharedPlot>& shared, const std::vector<std::string>& labels,
                                const std::unordered_map<std::string, std::string>& areas);

}  // namespace zvit
