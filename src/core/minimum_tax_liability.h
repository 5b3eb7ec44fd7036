#pragma once

#include "core/decimal.h"
#include "core/declaration_figures.h"
#include "core/declaration_request.h"
#include "core/land_register.h"
#include "core/paid_taxes.h"
#include "core/register_number.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zvit {

// Appendix 3 of the declaration: the minimum tax liability (МПЗ) of the year
// before the reporting year, plot by plot (Tax Code, art. 38¹ and 297¹), set
// against the taxes paid in that year; a positive difference raises the
// first quarter's tax of the declaration.

// How the enterprise holds a plot: the register's use-right document (a
// lease, emphyteusis …) says it is in use; without one, an ownership
// document says it is owned; a plot with neither counts as in use.
enum class Holding { Owned, InUse };
Holding HoldingOf(const TZvit& plot);

// One row of appendix 3's table: a farmland plot held in the МПЗ year.
struct MinimumTaxRow {
    int category = 0;  // k and the grid row of the plot in the МПЗ year's register
    int plot = 0;
    std::string cadastralNumber;
    std::string community;  // the plot's КАТОТТГ code
    Holding holding = Holding::InUse;
    Decimal area;
    Decimal arableShare;  // in percent of the plot's area: 100 for arable land, else 0
    Decimal valuation;    // the normative valuation of the whole plot
    int months = 0;       // of ownership or use in the МПЗ year, 1 … 12
    Decimal liability;    // the plot's МПЗ: the formula, or the least amount where that is more
    std::optional<Decimal> rent;
};

// The figures of one appendix 3: the whole register's, or a community's.
struct MinimumTaxAppendix {
    std::string community;                                      // empty for the register's appendix
    std::vector<std::size_t> rows;                              // into MinimumTaxLiability::rows
    Decimal ownedArea;                                          // R002G3
    Decimal usedArea;                                           // R002G5
    Decimal liability;                                          // R002G11 and R002G13, row 01
    Decimal rent;                                               // R002G14
    std::array<std::optional<Decimal>, kPaidTaxRowCount> paid;  // rows 02.1 … 02.10
    Decimal paidTotal;                                          // row 02
    Decimal rentCounted;                                        // row 03: the part of the rent that counts
    Decimal difference;                                         // row 04: 01 − 02 − 03
    // What the declaration's R04G7 gets: the positive difference, or of a
    // community's appendix its part of the register's, so that the parts
    // add up to the general declaration's.
    Decimal declarationRaise;
};

// The share of the rent paid for farmland that counts against the МПЗ, in percent.
inline constexpr int kRentCountedPercent = 20;

struct MinimumTaxLiability {
    int year = 0;                     // the МПЗ year (HZY1)
    Decimal coefficient;              // K of the year
    std::vector<MinimumTaxRow> rows;  // in category and grid order
    MinimumTaxAppendix whole;

    // The appendices of the communities of `codes`, in their order: each
    // with its plots, the taxes paid and the counted rent shared out to the
    // kopeck (the taxes by the communities' farmland areas, the rent by
    // theirs), and the register's positive difference shared out by the
    // communities' own positive differences, so that every amount of the
    // communities adds up to the register's.
    std::vector<MinimumTaxAppendix> ByCommunity(const std::vector<std::string>& codes) const;
};

// What the МПЗ takes besides the register.
struct MinimumTaxRequest {
    int year = 0;  // the МПЗ year: the year before the reporting year
    ValuationMode valuation = ValuationMode::PlotTotal;
    NumberConvention numbers;
    std::string shortDateFormat = "dd.MM.yyyy";
    PaidTaxes paid;
    // The coefficient that indexes the valuations as of 1 January of the МПЗ year.
    ValuationIndex index;
};

// The МПЗ of the register for the year where it holds no value the МПЗ
// cannot take, else every such value (MinimumTaxProblems), read in one pass.
// Throws UserError for a year the table of coefficients does not hold.
struct MinimumTaxReading {
    std::optional<MinimumTaxLiability> liability;
    std::vector<DeclarationProblem> problems;
};
MinimumTaxReading ReadMinimumTaxLiability(const LandRegister& plots, const MinimumTaxRequest& request);

// The register values the МПЗ cannot take, each with its cell: a farmland
// plot without a cadastral number or with one the form does not take, an
// area or a valuation that is missing or no number, an end of the right
// (column M) that is no date, outside the year or before its start, a rent
// (column N) that is no number or negative.
std::vector<DeclarationProblem> MinimumTaxProblems(const LandRegister& plots, const MinimumTaxRequest& request);

// The МПЗ of the register for the year. Throws UserError for a year the
// table of coefficients does not hold, and DeclarationProblems naming every
// value MinimumTaxProblems finds; nothing is made then.
MinimumTaxLiability ComputeMinimumTaxLiability(const LandRegister& plots, const MinimumTaxRequest& request);

// `total` shared out in proportion to `weights` to the kopeck, the shares
// adding up to it exactly; in equal parts where the weights are all 0.
std::vector<Decimal> ShareOut(Decimal total, const std::vector<Decimal>& weights);

}  // namespace zvit
