/*
 * Checks the small text helpers: separator swaps, dash placeholders, GUIDs, the current year and
 * number formatting. Number formatting gets the most care. A table fixes its visible form, then
 * about sixty thousand values are compared with the C library's rounding to 15 significant digits.
 * The generator has a fixed seed, so a failing value turns up again on the next run.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace zvit {
namespace {

TEST(TextHelpers, SeparatorSwapsAndEmptyText) {
    EXPECT_EQ(CommaToDot("3,14"), "3.14");
    // Empty text becomes 0 in both directions, but a single space is not empty and passes through
    // unchanged.
    EXPECT_EQ(CommaToDot(""), "0");
    EXPECT_EQ(CommaToDot(" "), " ");
    EXPECT_EQ(DotToComma("3.14"), "3,14");
    EXPECT_EQ(DotToComma(""), "0");
}

// A placeholder is one or two hyphens or box-drawing lines, with any surrounding white space
// ignored. Text that is kept comes back untouched, so the spaces around 5 remain.
TEST(TextHelpers, DashToEmptyRecognisesOnlyDashPlaceholders) {
    const std::string boxLine = "\xE2\x94\x80";
    EXPECT_EQ(DashToEmpty(" - "), "");
    EXPECT_EQ(DashToEmpty("--"), "");
    EXPECT_EQ(DashToEmpty(boxLine), "");
    EXPECT_EQ(DashToEmpty("\t" + boxLine + boxLine + "\r\n"), "");
    EXPECT_EQ(DashToEmpty("-5"), "-5");
    EXPECT_EQ(DashToEmpty(" 5 "), " 5 ");
    EXPECT_EQ(DashToEmpty("\xE2\x80\x94"), "\xE2\x80\x94");  // an em dash is a value
    EXPECT_EQ(DashToEmpty("---"), "---");
}

TEST(TextHelpers, NewGuidStrIsFreshAndWellFormed) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = NewGuidStr();
        // Thirty-two hexadecimal digits plus four hyphens make 36. Stopping on a wrong size keeps
        // the indexing below in range.
        ASSERT_EQ(guid.size(), 36u) << guid;
        for (std::size_t position : {8u, 13u, 18u, 23u}) EXPECT_EQ(guid[position], '-') << guid;
        for (char c : guid) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << guid;
        EXPECT_EQ(guid[14], '4') << "a random (version 4) GUID: " << guid;
        EXPECT_TRUE(seen.insert(guid).second) << "repeated " << guid;
    }
}

TEST(TextHelpers, CurrentYearStrIsFourDecimalDigits) {
    const std::string year = CurrentYearStr();
    ASSERT_EQ(year.size(), 4u);
    EXPECT_GE(std::stoi(year), 2024);
}

TEST(TextHelpers, FloatToTextWritesTheRegionalSeparatorWithoutGrouping) {
    struct Case {
        double value;
        char separator;
        FloatNotation notation;
        const char* expected;
    };
    // General notation switches to an exponent for very large and very small values, written
    // without a plus sign or leading zeros. Plain notation spells out the zeros instead. Thousands
    // are never grouped, as 1234567,125 shows.
    const Case cases[] = {
        {2.5, ',', FloatNotation::General, "2,5"},
        {10, ',', FloatNotation::General, "10"},
        {0.95, '.', FloatNotation::General, "0.95"},
        {1234567.125, ',', FloatNotation::General, "1234567,125"},
        {-0.001, ',', FloatNotation::General, "-0,001"},
        {0.1 + 0.2, '.', FloatNotation::General, "0.3"},  // 15 significant digits
        {1.0 / 3.0, '.', FloatNotation::General, "0.333333333333333"},
        {1e20, ',', FloatNotation::General, "1E20"},
        {1.5e-7, ',', FloatNotation::General, "1,5E-7"},
        {1e20, '.', FloatNotation::Plain, "100000000000000000000"},
        {1.5e-7, '.', FloatNotation::Plain, "0.00000015"},
        {0, ',', FloatNotation::General, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToText(c.value, c.separator, c.notation), c.expected) << c.value;
    }
}

// What FloatToText must write, from the C library's exact rounding: "%.15g"
// is the general notation's rule with a point and "e+20" for "E20"; plain
// notation below 10^15 rounds at the same digit as "%.*f".
std::string FifteenDigitsByPrintf(double value, FloatNotation notation) {
    // Negative zero also equals 0, so it comes out without a sign, where printf would give -0.
    if (value == 0) return "0";
    // Plain notation is requested only below 10^15, so the longest text comes from the smallest
    // double, 5e-324. It needs 338 decimals, which fits in 400 characters.
    std::array<char, 400> text{};
    // Printing in exponent form first gives the exponent after rounding to 15 digits. For
    // 999999999999999.9 it is 15, not 14, because the value rounds up to 10^15.
    std::snprintf(text.data(), text.size(), "%.14e", value);
    const int exponent = std::atoi(std::strchr(text.data(), 'e') + 1);
    if (notation == FloatNotation::General) {
        std::snprintf(text.data(), text.size(), "%.15g", value);
        std::string general = text.data();
        const std::size_t e = general.find('e');
        // Converting the exponent to an integer and back drops the plus sign and the zero padding:
        // e+20 becomes E20 and e-07 becomes E-7.
        if (e != std::string::npos) general = general.substr(0, e) + "E" + std::to_string(std::atoi(&general[e + 1]));
        return general;
    }
    // Fifteen significant digits need 14 minus the exponent decimals, so 1.5e-7 is printed with
    // 21. The lower bound of 0 matters when rounding lifts the exponent to 15, since printf treats
    // a negative precision as absent and would write six decimals.
    std::snprintf(text.data(), text.size(), "%.*f", std::max(0, 14 - exponent), value);
    std::string plain = text.data();
    // Zeros are stripped only after a point; without this test 100 would shrink to 1.
    if (plain.find('.') != std::string::npos) {
        plain.erase(plain.find_last_not_of('0') + 1);
        if (plain.back() == '.') plain.pop_back();
    }
    return plain;
}

// Values of few decimals take a shortcut to their 15 digits; every value
// must come out as the exact rounding gives it.
TEST(TextHelpers, FloatToTextRoundsEveryValueToFifteenDigits) {
    std::mt19937_64 random(20240602);
    std::vector<double> values = {0.1 + 0.2,
                                  1.0 / 3,
                                  2.0 / 3,
                                  9.999999999999995,
                                  9.9999999999999947,
                                  999999999999999.4,
                                  0.000099999999999999995,
                                  1e-5,
                                  1e15,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  -123456789012345.67,
                                  0.30000000000000004,
                                  999999999999999.9,
                                  0.99999999,
                                  1e-8,
                                  1.5e-8,
                                  123456.78901234};
    for (int i = 0; i < 20'000; ++i) {
        // Random bit patterns include infinities and NaN, which the loop below skips because they
        // have no digits to compare.
        values.push_back(std::bit_cast<double>(random()));                       // any double
        values.push_back(static_cast<double>(random() % 10'000'000'000) / 100);  // money
        // The scale runs from 2^-60 to 2^39. The remainder is converted to int before 60 is
        // subtracted, because unsigned subtraction would wrap.
        values.push_back(
            std::ldexp(static_cast<double>(random() % 100'000'000), static_cast<int>(random() % 100) - 60));
    }
    for (const double value : values) {
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(FloatToText(value, '.'), FifteenDigitsByPrintf(value, FloatNotation::General)) << value;
        // From 10^15 on, %.0f prints every integer digit of the double, not 15 significant ones,
        // so it no longer serves as a reference for plain notation.
        if (std::fabs(value) < 1e15) {
            ASSERT_EQ(FloatToText(value, '.', FloatNotation::Plain), FifteenDigitsByPrintf(value, FloatNotation::Plain))
                << value;
        }
    }
}

}  // namespace
}  // namespace zvit
