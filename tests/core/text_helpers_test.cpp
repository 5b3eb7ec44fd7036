#include "core/errors.h"
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <set>

namespace zvit {
namespace {

struct LooseCase {
    const char* text;
    double expected;
};

// The same texts give the same numbers whatever the regional separator is.
class StrToFloatLooseTest : public ::testing::TestWithParam<char> {};

TEST_P(StrToFloatLooseTest, ReadsRegisterTextsLeniently) {
    const char separator = GetParam();
    const LooseCase cases[] = {
        {"", 0},
        {"12,5", 12.5},
        {"12.5", 12.5},
        {"-7,25", -7.25},
        {"1 234,56", 1234.56},
        {"1\xC2\xA0" "234,56", 1234.56},  // no-break space as the thousands separator
        {"1.234,56", 0},                  // two separators
        {"1,234.56", 0},
        {"7-", 0},  // a minus that is not first
        {"1-2", 0},
        {",", 0},
        {".", 0},
        {"-", 0},
        {"12a", 12},    // one letter is read as the decimal point
        {"1e5", 1.5},
        {"+5", 0.5},
        {".5", 0.5},
        {"abc", 0},
        {"12\xD0\xB3\xD1\x80\xD0\xBD", 0},  // "12грн": each Cyrillic letter is two bytes
        {"0", 0},
        {"  42  ", 42},
        {"5,", 5},
    };
    for (const LooseCase& c : cases) {
        EXPECT_DOUBLE_EQ(StrToFloatLoose(c.text, separator), c.expected) << "text «" << c.text << "»";
    }
}

TEST_P(StrToFloatLooseTest, MinusBeforeTheSeparatorIsAConversionError) {
    EXPECT_THROW(StrToFloatLoose("-,", GetParam()), ConversionError);
    EXPECT_THROW(StrToFloatLoose("-a", GetParam()), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, StrToFloatLooseTest, ::testing::Values(',', '.'));

TEST(TextHelpers, SeparatorSwapsAndEmptyText) {
    EXPECT_EQ(CommaToDot("3,14"), "3.14");
    EXPECT_EQ(CommaToDot(""), "0");
    EXPECT_EQ(CommaToDot(" "), " ");
    EXPECT_EQ(DotToComma("3.14"), "3,14");
    EXPECT_EQ(DotToComma(""), "0");
}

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

}  // namespace
}  // namespace zvit
