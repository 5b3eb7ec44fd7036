#include "core/register_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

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

}  // namespace
}  // namespace zvit
