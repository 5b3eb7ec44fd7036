#pragma once

#include "core/decimal.h"
#include "core/valuation_index.h"

#include <optional>
#include <span>

namespace zvit {

// The coefficient of indexation of the normative valuation of farmland
// published for a year ("за 2024 рік"), which applies from 1 January of the
// next (Tax Code art. 289.2).
struct IndexYear {
    int year;
    Decimal coefficient;
};

// Every year the table holds, in order.
std::span<const IndexYear> IndexYears();

// The product of the coefficients of the years from the valuation's year to
// the one before the base year, which a valuation made as of 1 January of
// `valuationYear` takes on 1 January of `baseYear`, cumulatively (art.
// 289.2); 1 where the valuation is of the base year. Nothing for a year the
// table does not hold, or a valuation after the base year.
std::optional<ValuationIndex> IndexSince(int valuationYear, int baseYear);

}  // namespace zvit
