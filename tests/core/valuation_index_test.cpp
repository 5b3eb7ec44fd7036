#include "core/valuation_index.h"
#include "core/valuation_index_years.h"

#include "support/decimal_printing.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

Decimal Figure(std::string_view text) { return Decimal::FromPointForm(text, Decimal::kPlaces)->value; }

TEST(BigNaturalTest, ExactBeyondEveryMachineNumber) {
    const BigNatural big = *BigNatural::FromDigits("123456789012345678901234567890");
    EXPECT_EQ((big * big).Digits(), "15241578753238836750495351562536198787501905199875019052100");
    EXPECT_EQ((big + BigNatural(10)).Digits(), "123456789012345678901234567900");
    EXPECT_EQ(BigNatural::PowerOfTen(25).Digits(), "10000000000000000000000000");
    EXPECT_EQ(BigNatural::QuotientRoundedHalfUp(big, BigNatural(1000)).Digits(), "123456789012345678901234568");
    EXPECT_EQ(BigNatural::QuotientRoundedHalfUp(BigNatural(5), BigNatural(10)).Digits(), "1");  // a tie goes up
    EXPECT_EQ(BigNatural::QuotientRoundedHalfUp(BigNatural(4), BigNatural(10)).Digits(), "0");
    EXPECT_FALSE(big.ToUint64());
    EXPECT_EQ(BigNatural(UINT64_MAX).ToUint64(), UINT64_MAX);
    EXPECT_FALSE(BigNatural::FromDigits("12a"));
    EXPECT_TRUE(BigNatural(0).IsZero());
}

TEST(ValuationIndexTest, ReadsCoefficientsAsAccountantsWriteThem) {
    struct Case {
        const char* text;
        const char* exact;  // nothing for a text refused
    };
    const Case cases[] = {
        {"1", "1"},
        {"1,051", "1,051"},
        {"1.12", "1,12"},
        {" 1,080 ", "1,08"},
        {"1,051*1,12", "1,17712"},
        {"1,051 × 1,12 × 1,08", "1,2712896"},
        {"1,2712896", "1,2712896"},  // the product typed whole
        {"1,0511*1,12", nullptr},    // four decimals in a factor
        {"0", nullptr},
        {"-1,05", nullptr},
        {"1,05,1", nullptr},
        {"1,", nullptr},
        {",5", nullptr},
        {"100", nullptr},
        {"1e3", nullptr},
        {"", nullptr},
        {"1**1", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<ValuationIndex> index = ValuationIndex::Read(c.text);
        ASSERT_EQ(index.has_value(), c.exact != nullptr) << "«" << c.text << "»";
        if (index) {
            EXPECT_EQ(index->Text(','), c.exact) << c.text;
        }
    }
    EXPECT_TRUE(ValuationIndex::Read("1,000")->IsOne());
    EXPECT_EQ(*ValuationIndex::Read("1,051*1,12"), *ValuationIndex::Read("1,17712"));
}

// The indexed figure is rounded once, half up, at its decimals: the product's
// places are never cut before.
TEST(ValuationIndexTest, AppliesTheWholeProductAndRoundsOnce) {
    struct Case {
        const char* index;
        const char* value;
        const char* divisor;
        const char* result;  // to the kopeck
    };
    const Case cases[] = {
        {"1", "28543.21", "1", "28543.21"},
        {"1,051", "10000", "1", "10510.00"},
        {"1,051*1,12*1,08", "20000", "1", "25425.79"},  // 25 425,792
        {"1,051", "0.5", "1", "0.53"},                  // 0,5255
        {"1,12", "0.125", "1", "0.14"},                 // exactly 0,14
        {"1,5", "0.01", "1", "0.02"},                   // 0,015, a tie
        {"1,5", "0.03", "1", "0.05"},                   // 0,045, a tie
        {"1,2", "0.02", "1", "0.02"},                   // 0,024
        {"1,051", "30000", "2.5", "12612.00"},          // a whole plot's over its area
        {"1,051*1,12", "10000", "3", "3923.73"},        // 3 923,7333…
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> result =
            ValuationIndex::Read(c.index)->Applied(Figure(c.value), Figure(c.divisor), kMoneyDecimals);
        ASSERT_TRUE(result) << c.index << " × " << c.value;
        EXPECT_EQ(*result, Figure(c.result)) << c.index << " × " << c.value << " ÷ " << c.divisor;
    }
    const ValuationIndex index = *ValuationIndex::Read("1,5");
    EXPECT_FALSE(index.Applied(Figure("1"), Decimal(), kMoneyDecimals)) << "no division by 0";
    EXPECT_FALSE(index.Applied(Decimal::FromUnits(INT64_MAX), kMoneyDecimals)) << "beyond the range";
}

// The published coefficients: 1,051 for 2023, 1,12 for 2024, 1,08 for 2025,
// farmland's 1 for 2017–2022, and their products from a valuation's year to
// the base year.
TEST(ValuationIndexTest, ThePublishedCoefficientsAndTheirProducts) {
    struct Case {
        int valuationYear;
        int baseYear;
        const char* product;
    };
    const Case cases[] = {
        {2026, 2026, "1"},       {2025, 2026, "1,08"}, {2024, 2026, "1,2096"}, {2023, 2026, "1,2712896"},
        {2017, 2025, "1,17712"}, {2015, 2017, "1,2"},  {2014, 2016, "1,4988"},
    };
    for (const Case& c : cases) {
        const std::optional<ValuationIndex> product = IndexSince(c.valuationYear, c.baseYear);
        ASSERT_TRUE(product) << c.valuationYear << "–" << c.baseYear;
        EXPECT_EQ(product->Text(','), c.product) << c.valuationYear << "–" << c.baseYear;
    }
    EXPECT_FALSE(IndexSince(1990, 2026)) << "before the table";
    EXPECT_FALSE(IndexSince(2020, 2028)) << "a coefficient not yet published";
    EXPECT_FALSE(IndexSince(2026, 2025)) << "a valuation after the base year";
    EXPECT_TRUE(IndexSince(1996, 2026)) << "thirty years of three decimals each, exactly";
}

}  // namespace
}  // namespace zvit
