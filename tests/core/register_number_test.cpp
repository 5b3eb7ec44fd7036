#include "core/register_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace zvit {
namespace {

const NumberConvention kUkrainian{',', "\xC2\xA0"};
const NumberConvention kEnglish{'.', ","};
const NumberConvention kGerman{',', "."};

constexpr const char* kNoBreakSpace = "\xC2\xA0";
constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";

// What a text reads as: its value and point form, or no number.
struct Read {
    std::optional<double> value;
    std::string pointForm;
    bool operator==(const Read&) const = default;
};
const Read kNoNumber{std::nullopt, ""};

void PrintTo(const Read& read, std::ostream* out) {
    if (!read.value) *out << "no number";
    if (read.value) *out << *read.value << " «" << read.pointForm << "»";
}

Read ReadUnder(const std::string& text, const NumberConvention& convention) {
    const NumberReading reading = ReadRegisterNumber(text, convention, kAreaDecimals);
    if (!reading.number) {
        EXPECT_FALSE(reading.fault.empty()) << "«" << text << "» gives no number and no reason";
        return kNoNumber;
    }
    EXPECT_TRUE(reading.fault.empty());
    return {NearestDouble(reading.number->value), reading.number->pointForm};
}

struct Case {
    std::string text;
    Read read;
};

TEST(ReadRegisterNumber, UnderUkrainianSettings) {
    const Case cases[] = {
        {"25137,31", {25137.31, "25137.31"}},
        {std::string("25") + kNoBreakSpace + "137,31", {25137.31, "25137.31"}},
        {std::string("25") + kNarrowNoBreakSpace + "137,31", {25137.31, "25137.31"}},
        {"25 137,31", {25137.31, "25137.31"}},
        {"1 234 567", {1234567, "1234567"}},
        {"2500,10", {2500.10, "2500.10"}},  // the digits as written
        {"2500.10", {2500.10, "2500.10"}},  // a point is read too
        {" 1,5\t", {1.5, "1.5"}},
        {",5", {0.5, ".5"}},
        {"-7,25", {-7.25, "-7.25"}},
        {"0", {0, "0"}},
        // Left out: 0.
        {"", {0, "0"}},
        {"  ", {0, "0"}},
        {"-", {0, "0"}},
        {" ── ", {0, "0"}},
        // Not one number.
        {"25.137,31", kNoNumber},
        {"25,137.31", kNoNumber},
        {"1,2,3", kNoNumber},
        {"12345 678", kNoNumber},  // a first group of more than three digits
        {"1 2345", kNoNumber},
        {"1 23", kNoNumber},
        {"1  234", kNoNumber},
        {"1 234 ", {1234, "1234"}},  // the blank at the end is no part of it
        {"1 234,5 6", kNoNumber},
        {"5,", kNoNumber},
        {"5-", kNoNumber},
        {"+5", kNoNumber},
        {"1e5", kNoNumber},
        {"12 га", kNoNumber},
        {"-,", kNoNumber},
        {"abc", kNoNumber},
        {"1" + std::string(400, '0'), kNoNumber},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadUnder(c.text, kUkrainian), c.read) << "«" << c.text << "»";
}

TEST(ReadRegisterNumber, UnderEnglishSettings) {
    const Case cases[] = {
        {"122,572.99", {122572.99, "122572.99"}},
        {"1,234", {1234, "1234"}},
        {"1 234.5", {1234.5, "1234.5"}},
        {"0.95", {0.95, "0.95"}},
        {"0,95", kNoNumber},  // a group of two digits
        {"1,234,5", kNoNumber},
        {"25.137,31", kNoNumber},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadUnder(c.text, kEnglish), c.read) << "«" << c.text << "»";
}

TEST(ReadRegisterNumber, ATextThatReadsAsTwoNumbersIsNone) {
    // Under settings that group with a point, "1.234" is 1234 and, with a decimal point, 1.234.
    EXPECT_EQ(ReadUnder("1.234", kGerman), kNoNumber);
    EXPECT_EQ(ReadUnder("1.234,5", kGerman), (Read{1234.5, "1234.5"}));
    EXPECT_EQ(ReadUnder("1.5", kGerman), (Read{1.5, "1.5"}));
    EXPECT_EQ(ReadUnder("1234", kGerman), (Read{1234, "1234"}));
}

TEST(ReadRegisterNumber, EveryFaultSaysWhy) {
    EXPECT_NE(ReadRegisterNumber("25.137,31", kUkrainian, 2)
                  .fault.find("1\xC2\xA0"
                              "234,56"),
              std::string::npos);
    EXPECT_NE(ReadRegisterNumber("0,95", kEnglish, 2).fault.find("1,234.56"), std::string::npos);
    EXPECT_NE(ReadRegisterNumber("1.234", kGerman, 2).fault.find("двояко"), std::string::npos);
    EXPECT_NE(ReadRegisterNumber("1" + std::string(400, '0'), kUkrainian, 2).fault.find("завелике"), std::string::npos);
}

// More decimals than the declaration takes: the value rounded once, and the
// point form the rounded value's, so that what is sent is what is shown.
TEST(ReadRegisterNumber, RoundsToTheDeclarationsDecimals) {
    const std::tuple<const char*, int, const char*, bool> cases[] = {
        {"2,39114", kAreaDecimals, "2.3911", true},    {"2500,125", kMoneyDecimals, "2500.13", true},
        {"2500,10", kMoneyDecimals, "2500.10", false}, {"2500,100", kMoneyDecimals, "2500.100", false},
        {"0,005", kMoneyDecimals, "0.01", true},
    };
    for (const auto& [text, decimals, pointForm, rounded] : cases) {
        const NumberReading reading = ReadRegisterNumber(text, kUkrainian, decimals);
        ASSERT_TRUE(reading.number) << text;
        EXPECT_EQ(reading.number->pointForm, pointForm) << text;
        EXPECT_EQ(reading.number->rounded, rounded) << text;
    }
}

TEST(PointFormNumber, OnlyAPointFormWithinTheRange) {
    EXPECT_EQ(PointFormNumber("2500.10", 2)->pointForm, "2500.10");
    EXPECT_EQ(NearestDouble(PointFormNumber("-.5", 2)->value), -0.5);
    for (const char* text : {"", "-", ".", "1,5", "1e5", "inf", "nan", "+5", "1.2.3", " 5"}) {
        EXPECT_FALSE(PointFormNumber(text, 4)) << "«" << text << "»";
    }
    EXPECT_FALSE(PointFormNumber("1" + std::string(400, '0'), 4));
}

// What a cell came to: the figure as the regional settings write it at the
// form's decimals, or "no number"; and the warning.
struct Figured {
    std::string figure;
    std::string warning;
    bool operator==(const Figured&) const = default;
};

void PrintTo(const Figured& figured, std::ostream* out) { *out << figured.figure << " / «" << figured.warning << "»"; }

Figured FigureOf(FigureCell cell, const NumberConvention& regional, int decimals) {
    const FigureReading reading = ReadRegisterFigure(cell, regional, decimals);
    if (!reading.number) {
        EXPECT_FALSE(reading.fault.empty()) << "no number and no reason";
        return {"no number", reading.warning};
    }
    EXPECT_TRUE(reading.fault.empty());
    return {reading.number->value.Text(decimals, regional.decimalSeparator), reading.warning};
}

struct FigureCase {
    std::string shown;
    std::string storedValue;
    int decimals;
    Figured expected;
};

void ExpectFigures(const std::vector<FigureCase>& cases, const NumberConvention& regional) {
    for (const FigureCase& c : cases) {
        EXPECT_EQ(FigureOf({c.shown, c.storedValue}, regional, c.decimals), c.expected)
            << "shown «" << c.shown << "», stored «" << c.storedValue << "»";
    }
}

constexpr const char* kMoreDecimals = "знаків після коми більше, ніж бере декларація ";

// A numeric cell's figure is its stored value; the shown text only tells
// whether the accountant saw that figure.
TEST(ReadRegisterFigure, ANumericCellGoesByItsStoredValue) {
    ExpectFigures(
        {
            {"2,39", "2.39114", kAreaDecimals, {"2,3911", "у клітинці 2,39114, показано 2,39: піде 2,3911"}},
            {"2,3911", "2.39114", kAreaDecimals, {"2,3911", ""}},
            {"2,39114",
             "2.39114",
             kAreaDecimals,
             {"2,3911", std::string(kMoreDecimals) + "(4): піде округленим до 2,3911"}},
            // Typed as 1,00005: rounded half away from zero, as the figure typed.
            {"1,00005",
             "1.00005",
             kAreaDecimals,
             {"1,0001", std::string(kMoreDecimals) + "(4): піде округленим до 1,0001"}},
            {"0,3", "0.30000000000000004", kMoneyDecimals, {"0,30", ""}},
            {"-2,5", "-2.5", kMoneyDecimals, {"-2,50", ""}},
            {std::string("25") + kNoBreakSpace + "137,10", "25137.1", kMoneyDecimals, {"25137,10", ""}},
            {"15.03.2023",
             "45000",
             kAreaDecimals,
             {"45000,0000", "у клітинці 45000, показано 15.03.2023: піде 45000,0000"}},
            {"###", "12.5", kMoneyDecimals, {"12,50", "у клітинці 12,5, показано ###: піде 12,50"}},
            {"", "7", kMoneyDecimals, {"7,00", "у клітинці 7, показано : піде 7,00"}},
            {"1E+20", "100000000000000000000", kAreaDecimals, {"no number", ""}},
        },
        kUkrainian);
    ExpectFigures({{"2.39", "2.39114", kAreaDecimals, {"2.3911", "у клітинці 2.39114, показано 2.39: піде 2.3911"}},
                   {"1,234.50", "1234.5", kMoneyDecimals, {"1234.50", ""}}},
                  kEnglish);
}

// A text cell is the accountant's own writing: read as Ukrainians write
// numbers and with the regional separators; where both give a number and
// they differ, the Ukrainian one goes and the warning names both.
TEST(ReadRegisterFigure, ATextCellReadsTheUkrainianWayFirst) {
    constexpr const char* kTwoWays = "число читається двояко: як його пишуть в Україні, це ";
    ExpectFigures(
        {
            {"1,234",
             "",
             kAreaDecimals,
             {"1.2340", std::string(kTwoWays) + "1.234, за регіональними налаштуваннями — 1234; піде 1.2340"}},
            {"1,234",
             "",
             kMoneyDecimals,
             {"1.23", std::string(kTwoWays) + "1.234, за регіональними налаштуваннями — 1234; піде 1.23"}},
            {"1,5", "", kAreaDecimals, {"1.5000", ""}},             // only the Ukrainian reading
            {"1 234,5", "", kAreaDecimals, {"1234.5000", ""}},      // only the Ukrainian reading
            {"1,234,567", "", kMoneyDecimals, {"1234567.00", ""}},  // only the regional reading
            {"122,572.99", "", kMoneyDecimals, {"122572.99", ""}},  // only the regional reading
            {"1.5", "", kAreaDecimals, {"1.5000", ""}},             // the same both ways
            {"2,39114", "", kAreaDecimals, {"2.3911", std::string(kMoreDecimals) + "(4): піде округленим до 2.3911"}},
            {"", "", kAreaDecimals, {"0.0000", ""}},
            {"1,2,3", "", kAreaDecimals, {"no number", ""}},
        },
        kEnglish);
    ExpectFigures({{"1,234", "", kAreaDecimals, {"1,2340", ""}},
                   {std::string("1") + kNarrowNoBreakSpace + "234,5", "", kAreaDecimals, {"1234,5000", ""}},
                   {"abc", "", kAreaDecimals, {"no number", ""}}},
                  kUkrainian);
    // Where a point both groups and separates decimals, only the Ukrainian reading is one number.
    ExpectFigures({{"1.234", "", kAreaDecimals, {"1,2340", ""}}, {"1.234,5", "", kAreaDecimals, {"1234,5000", ""}}},
                  kGerman);
}

// A numeric cell holds its figure whatever it shows (a dash for 0, nothing under ";;;").
TEST(IsFigureLeftOut, OnlyATextCellThatIsBlankOrADash) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "", true}, {" - ", "", true}, {"0", "", false}, {"", "7", false}, {" - ", "0", false},
    };
    for (const auto& [shown, storedValue, leftOut] : cases) {
        EXPECT_EQ(IsFigureLeftOut({shown, storedValue}), leftOut) << "«" << shown << "», «" << storedValue << "»";
    }
}

// The message of a text no reading takes is the regional settings'.
TEST(ReadRegisterFigure, ATextNoReadingTakesSaysHowNumbersAreWritten) {
    EXPECT_NE(ReadRegisterFigure({"1,2,3", ""}, kEnglish, 2).fault.find("1,234.56"), std::string::npos);
    EXPECT_NE(ReadRegisterFigure({"1" + std::string(400, '0'), ""}, kEnglish, 2).fault.find("завелике"),
              std::string::npos);
}

}  // namespace
}  // namespace zvit
