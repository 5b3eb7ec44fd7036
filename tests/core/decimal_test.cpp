#include "core/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <tuple>

namespace zvit {
namespace {

Decimal Of(const char* pointForm) { return Decimal::FromPointForm(pointForm, Decimal::kPlaces)->value; }

std::string PointText(std::optional<Decimal> value, int decimals) {
    return value ? value->Text(decimals, '.') : "none";
}

// Halves go away from zero on the exact decimal value, never on a binary one.
TEST(Decimal, RoundsHalfAwayFromZeroOnTheExactValue) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"1.005", 2, "1.01"},     {"0.285", 2, "0.29"},     {"0.125", 2, "0.13"},
        {"2.345", 2, "2.35"},     {"-0.125", 2, "-0.13"},   {"1160.425", 2, "1160.43"},
        {"2.39114", 4, "2.3911"}, {"2.39115", 4, "2.3912"}, {"2500.125", 2, "2500.13"},
        {"0.0049", 2, "0.00"},    {"-0.004", 2, "0.00"},    {"7", 0, "7"},
        {"0.99999", 4, "1.0000"}, {"2.5", 0, "3"},          {"000000000000000012.5", 1, "12.5"},
    };
    for (const auto& [text, decimals, rounded] : cases) {
        const std::optional<Decimal::Parsed> parsed = Decimal::FromPointForm(text, decimals);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->value.Text(decimals, '.'), rounded) << text;
        EXPECT_EQ(PointText(Of(text).RoundedTo(decimals), decimals), rounded) << text << " after reading";
    }
    EXPECT_TRUE(Decimal::FromPointForm("2500.125", 2)->rounded);
    EXPECT_FALSE(Decimal::FromPointForm("2500.1000", 2)->rounded) << "trailing zeros change nothing";
    EXPECT_FALSE(Decimal::FromPointForm("2500.1", 2)->rounded);
}

TEST(Decimal, ReadsOnlyPointFormsWithinTheRange) {
    for (const char* text : {"", "-", ".", "1.", "1,5", "1e5", "+1", " 1", "1.2.3", "--1", "0x10", "١"}) {
        EXPECT_FALSE(Decimal::FromPointForm(text, 2)) << "«" << text << "»";
    }
    EXPECT_EQ(Of(".5").Text(1, '.'), "0.5");
    EXPECT_EQ(Of("-0").Text(2, '.'), "0.00") << "no negative zero";
    EXPECT_EQ(Of("922337203685477.5807").Units(), INT64_MAX);
    EXPECT_EQ(Of("-922337203685477.5807").Units(), -INT64_MAX);
    EXPECT_FALSE(Decimal::FromPointForm("922337203685477.5808", 4));
    EXPECT_FALSE(Decimal::FromPointForm("922337203685477.58075", 4)) << "rounds up past the range";
    EXPECT_FALSE(Decimal::FromPointForm("1" + std::string(400, '0'), 4));
    EXPECT_EQ(Of(("0." + std::string(400, '0') + "1").c_str()).Units(), 0);
}

TEST(Decimal, Texts) {
    EXPECT_EQ(Of("25137.1").Text(2, ',', "\xC2\xA0"),
              "25\xC2\xA0"
              "137,10");
    EXPECT_EQ(Of("-1234567.891").Text(4, '.', ","), "-1,234,567.8910");
    EXPECT_EQ(Of("123").Text(0, ','), "123");
    EXPECT_EQ(Of("2.5").ShortText(','), "2,5");
    EXPECT_EQ(Of("10.00").ShortText(','), "10");
    EXPECT_EQ(Of("0.0001").ShortText('.'), "0.0001");
    EXPECT_EQ(Of("-7.78").ShortText('.'), "-7.78");
    EXPECT_EQ(NearestDouble(Of("3.4")), 3.4);
    EXPECT_EQ(NearestDouble(Of("0.3")), 0.3) << "not 0.1 + 0.2";
}

TEST(Decimal, ArithmeticIsExactAndSaysWhenItLeavesTheRange) {
    EXPECT_EQ(Add(Of("0.1"), Of("0.2")), Of("0.3"));
    EXPECT_EQ(Subtract(Of("271.16"), Of("189.82")), Of("81.34"));
    EXPECT_FALSE(Add(Of("922337203685477"), Of("1")));
    EXPECT_FALSE(Subtract(Of("-922337203685477"), Of("1")));

    const Decimal hundred = Decimal::Whole(100);
    // 4 ha × 30 537,50 × 0,95 % = 1160,425
    EXPECT_EQ(ProductRatio(Of("4"), Of("30537.5"), Of("0.95"), hundred, 2), Of("1160.43"));
    EXPECT_EQ(ProductRatio(Of("-4"), Of("30537.5"), Of("0.95"), hundred, 2), Of("-1160.43"));
    EXPECT_EQ(ProductRatio(Of("10"), Decimal::Whole(50), Decimal::Whole(88), Decimal::Whole(9200), 2), Of("4.78"));
    EXPECT_EQ(Quotient(Of("777.77"), Of("2"), 2), Of("388.89"));
    EXPECT_EQ(Quotient(Of("100"), Of("3"), 4), Of("33.3333"));
    EXPECT_EQ(Quotient(Of("-1"), Of("8"), 2), Of("-0.13"));
    EXPECT_FALSE(Quotient(Of("1"), Decimal(), 2));
    EXPECT_FALSE(Quotient(Of("922337203685477"), Of("0.0001"), 2));
    // Products far past 64 bits, and one past 128.
    EXPECT_EQ(ProductRatio(Of("900000000000000"), Of("1000"), Of("10"), Of("10000000"), 2), Of("900000000000"));
    EXPECT_FALSE(ProductRatio(Of("900000000000000"), Of("900000000000000"), Of("900000000000000"), hundred, 2));
    EXPECT_FALSE(ProductRatio(Of("1"), Of("1"), Of("1"), Decimal(), 2));
}

// The range is symmetric, as every other function keeps it: no sum or
// difference is the one 64-bit value without a negation.
TEST(Decimal, SumsStayWithinTheSymmetricRange) {
    const Decimal largest = Decimal::FromUnits(INT64_MAX);
    const Decimal unit = Decimal::FromUnits(1);
    EXPECT_FALSE(Add(Decimal::FromUnits(-INT64_MAX), Decimal::FromUnits(-1)));
    EXPECT_FALSE(Subtract(Decimal::FromUnits(-INT64_MAX), unit));
    EXPECT_FALSE(Subtract(Decimal::FromUnits(-1), largest));
    EXPECT_EQ(Add(Decimal::FromUnits(-INT64_MAX), Decimal()), Decimal::FromUnits(-INT64_MAX));
    EXPECT_EQ(Subtract(Decimal(), largest), Decimal::FromUnits(-INT64_MAX));
    EXPECT_EQ(Add(largest, Decimal::FromUnits(-INT64_MAX)), Decimal());
}

// a·b·c reaches 2^189 before the division brings it back into the range;
// the quotients are exact (worked out with rational numbers).
TEST(Decimal, ProductsPastOneHundredAndTwentyEightBitsAreExact) {
    const std::tuple<const char*, const char*, const char*, const char*, int, const char*> cases[] = {
        {"1000000000", "1000000000", "1000000000", "922337203685477.5807", 2, "1084202172485.50"},
        {"922337203685477.5807", "922337203685477.5807", "0.0001", "922337203685477.5807", 4, "92233720368.5478"},
        {"-123456789.1234", "98765432.9876", "5555.5555", "922337203685477.5807", 2, "-73444.24"},
        {"30000000", "30000000", "1000", "922337203685477", 0, "976"},
    };
    for (const auto& [a, b, c, d, decimals, expected] : cases) {
        EXPECT_EQ(PointText(ProductRatio(Of(a), Of(b), Of(c), Of(d), decimals), decimals), expected)
            << a << " × " << b << " × " << c << " ÷ " << d;
    }
    const Decimal largest = Decimal::FromUnits(INT64_MAX);
    EXPECT_FALSE(ProductRatio(largest, largest, largest, largest, 2)) << "the quotient is beyond the range";
    EXPECT_EQ(ProductRatio(largest, largest, Decimal::Whole(1), largest, 4), largest);
}

std::string ShownTo(double value, int decimals) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

// A double keeps 15 digits: every figure below the limit of its decimals
// shows as itself again; past it, not every one does.
TEST(Decimal, DoublesHoldTheFiguresOfFifteenDigits) {
    EXPECT_EQ(PointText(DoubleLimit(4), 0), "100000000000");
    EXPECT_EQ(PointText(DoubleLimit(2), 0), "10000000000000");
    const std::tuple<const char*, int, bool> cases[] = {
        {"99999999999.9999", 4, true},    {"100000000000", 4, false},   {"-99999999999.9999", 4, true},
        {"9999999999999.99", 2, true},    {"10000000000000", 2, false}, {"-10000000000000", 2, false},
        {"100000000000000.01", 2, false}, {"922337203685477", 0, true}, {"0", 4, true},
    };
    for (const auto& [text, decimals, holds] : cases) {
        EXPECT_EQ(HoldsInDouble(Of(text), decimals), holds) << text << " to " << decimals;
        if (holds) {
            EXPECT_EQ(ShownTo(NearestDouble(Of(text)), decimals), Of(text).Text(decimals, '.')) << text;
        }
    }
    EXPECT_EQ(ShownTo(NearestDouble(Of("100000000000000.01")), 2), "100000000000000.02") << "why the limit";

    std::mt19937_64 random(20261219);
    for (const int decimals : {2, 4}) {
        const std::int64_t step = decimals == 2 ? 100 : 1;
        std::uniform_int_distribution<std::int64_t> steps(0, DoubleLimit(decimals).Units() / step - 1);
        for (int i = 0; i < 100'000; ++i) {
            const Decimal figure = Decimal::FromUnits(steps(random) * step);
            ASSERT_EQ(ShownTo(NearestDouble(figure), decimals), figure.Text(decimals, '.'));
        }
    }
}

// Against plain 64-bit integers where they suffice: the wide arithmetic
// rounds each product exactly as they do.
TEST(Decimal, ProductsAgreeWithNarrowArithmetic) {
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<std::int64_t> small(-3'000'000, 3'000'000);
    std::uniform_int_distribution<std::int64_t> positive(1, 3'000'000);
    for (int i = 0; i < 100'000; ++i) {
        const std::int64_t a = small(random), b = small(random), d = positive(random);
        // a·b·1/d in units is a·b·10^4/(d·10^4) = a·b/d, rounded to 2 places: to 100 units.
        const std::int64_t numerator = a * b;
        const std::int64_t denominator = d * 100;
        std::int64_t quotient = numerator / denominator;
        const std::int64_t remainder = numerator % denominator;
        if (2 * (remainder < 0 ? -remainder : remainder) >= denominator) quotient += numerator < 0 ? -1 : 1;
        ASSERT_EQ(
            ProductRatio(Decimal::FromUnits(a), Decimal::FromUnits(b), Decimal::Whole(1), Decimal::FromUnits(d), 2),
            Decimal::FromUnits(quotient * 100))
            << a << " " << b << " " << d;
    }
}

}  // namespace
}  // namespace zvit
