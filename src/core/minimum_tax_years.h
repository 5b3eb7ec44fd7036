#pragma once

#include "core/decimal.h"

#include <optional>

namespace zvit {

// What the Tax Code sets for the minimum tax liability (МПЗ) of one year:
// the coefficient K of the plot's formula (art. 38¹.1.1: НГО × K × months
// ÷ 12) and the least МПЗ per hectare, where the year has one.
struct MinimumTaxYear {
    int year;
    Decimal coefficient;  // K
    // The least МПЗ of a hectare, and of a hectare of a plot of at least half arable land.
    std::optional<Decimal> floorPerHectare;
    std::optional<Decimal> arableFloorPerHectare;
};

// The year's entry; nothing for a year the table does not hold (before the
// first year of the МПЗ, or later than the law known here).
const MinimumTaxYear* MinimumTaxYearOf(int year);

// The first and the last year the table holds, for the refusal of another.
int FirstMinimumTaxYear();
int LastMinimumTaxYear();

}  // namespace zvit
