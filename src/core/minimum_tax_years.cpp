#include "core/minimum_tax_years.h"

#include <algorithm>
#include <array>

namespace zvit {
namespace {

constexpr Decimal Money(std::int32_t hryvnias) { return Decimal::Whole(hryvnias); }
// K in thousandths: 57 is 0,057.
constexpr Decimal Thousandths(std::int32_t value) { return Decimal::FromUnits(std::int64_t{value} * 10); }

// Each entry names where the law sets it; the state tax service's
// explanations that read it so are named in README.
constexpr std::array<MinimumTaxYear, 5> kMinimumTaxYears = {{
    // The first years of the МПЗ (Tax Code, section XX, subsection 10, item
    // 64, Law № 1914-IX of 30.11.2021): K of 0,04, with no least amount.
    {2022, Thousandths(40), std::nullopt, std::nullopt},
    {2023, Thousandths(40), std::nullopt, std::nullopt},
    // K of 0,05 (art. 38¹.1.1); from 01.01.2024 to the end of the year martial
    // law ends, no less than 700 hryvnias a hectare, and 1 400 for a plot of
    // at least 50 % arable land (section XX, subsection 10, item 74).
    {2024, Thousandths(50), Money(700), Money(1400)},
    // K of 0,057 from 2025 to the end of the year martial law ends (section
    // XX, subsection 10, item 67¹, Law № 4015-IX, in force since 01.12.2024),
    // with item 74's least amounts.
    {2025, Thousandths(57), Money(700), Money(1400)},
    {2026, Thousandths(57), Money(700), Money(1400)},
}};

}  // namespace

const MinimumTaxYear* MinimumTaxYearOf(int year) {
    const auto found = std::find_if(kMinimumTaxYears.begin(), kMinimumTaxYears.end(),
                                    [year](const MinimumTaxYear& entry) { return entry.year == year; });
    return found == kMinimumTaxYears.end() ? nullptr : &*found;
}

int FirstMinimumTaxYear() { return kMinimumTaxYears.front().year; }
int LastMinimumTaxYear() { return kMinimumTaxYears.back().year; }

}  // namespace zvit
