#include "core/valuation_index_years.h"

#include <array>
#include <vector>

namespace zvit {
namespace {

constexpr Decimal Thousandths(std::int32_t value) { return Decimal::FromUnits(std::int64_t{value} * 10); }
constexpr Decimal kNone = Decimal::Whole(1);

// The coefficients the State Service of Ukraine for Geodesy, Cartography and
// Cadastre publishes each January for farmland (сільськогосподарські угіддя),
// from the index of consumer prices of the year (art. 289.2: the index less
// 10 % where it exceeds 110 %, capped at 115 %): its letters of each year,
// gathered in its list of January 2026. For 2017–2022 the index of farmland
// is taken as 100 % (section XX, subsection 6, item 9), so their coefficient
// is 1; so is every year whose index was within 110 %.
constexpr std::array<IndexYear, 30> kIndexYears = {{
    {1996, Thousandths(1703)},
    {1997, Thousandths(1059)},
    {1998, Thousandths(1006)},
    {1999, Thousandths(1127)},
    {2000, Thousandths(1182)},
    {2001, Thousandths(1020)},
    {2002, kNone},
    {2003, kNone},
    {2004, kNone},
    {2005, Thousandths(1035)},
    {2006, kNone},
    {2007, Thousandths(1028)},
    {2008, Thousandths(1152)},
    {2009, Thousandths(1059)},
    {2010, kNone},
    {2011, kNone},
    {2012, kNone},
    {2013, kNone},
    {2014, Thousandths(1249)},
    // For 2015 farmland's coefficient is 1,2, other land's 1,433.
    {2015, Thousandths(1200)},
    {2016, kNone},
    {2017, kNone},
    {2018, kNone},
    {2019, kNone},
    {2020, kNone},
    {2021, kNone},
    {2022, kNone},
    // Letters of Держгеокадастр of January 2024, 2025 and 2026.
    {2023, Thousandths(1051)},
    {2024, Thousandths(1120)},
    {2025, Thousandths(1080)},
}};

}  // namespace

std::span<const IndexYear> IndexYears() { return kIndexYears; }

std::optional<ValuationIndex> IndexSince(int valuationYear, int baseYear) {
    if (valuationYear > baseYear || valuationYear < kIndexYears.front().year ||
        baseYear - 1 > kIndexYears.back().year) {
        return std::nullopt;
    }
    std::vector<Decimal> coefficients;
    for (const IndexYear& entry : kIndexYears) {
        if (entry.year >= valuationYear && entry.year < baseYear) coefficients.push_back(entry.coefficient);
    }
    return ValuationIndex::ProductOf(coefficients);
}

}  // namespace zvit
