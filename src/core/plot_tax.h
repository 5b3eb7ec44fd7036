#pragma once

#include "core/decimal.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zvit {

// The shares of the year's tax due each quarter, in percent (Tax Code,
// art. 295.1): 10, 10, 50 and 30.
inline constexpr std::array<int, 4> kQuarterSharePercents = {10, 10, 50, 30};

// The tax amounts of one plot: the year's is the sum of its quarters.
struct PlotTax {
    Decimal annual;
    std::array<Decimal, 4> quarters{};
    // A right of use that began within the reporting year pays from that day
    // on: the quarters before it, from 0, pay nothing and are left empty.
    int firstQuarter = 0;
    std::string proratedFrom;  // that day, дд.мм.рррр; empty for a whole year
};

// The tax of a plot for the reporting year: area × unit valuation × rate (a
// percentage) rounded half away from zero to kopecks, its first three
// quarters as their shares of it, rounded alike, and the fourth the rest.
// A contract date that is a whole date (дд.мм.рррр) within the reporting
// year prorates it: each quarter from that day's pays its share × the days
// used in the quarter ÷ the quarter's days, rounded alike, the ones before
// pay nothing, and the year's tax is the sum of the quarters. Any other
// date counts as the whole year. Nothing for amounts beyond the range of
// Decimal.
std::optional<PlotTax> TaxOfPlot(Decimal area, Decimal unitValuation, Decimal rate, std::string_view contractDate,
                                 std::string_view reportingYear);

}  // namespace zvit
