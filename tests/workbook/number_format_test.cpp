/*
 * Checks how numbers, dates and text are turned into the text a sheet shows for a given format
 * code. Most tests feed tables of code, value and expected text to one helper, which builds a
 * format and compares its output under Ukrainian or United States settings. The rest call the
 * formatter or its lookups directly, for text cells, built-in format numbers, Windows date
 * patterns and codes that must be refused. Fractions are also held against a brute-force search.
 * The tests share no mutable state, so their order does not matter.
 */
#include "workbook/builtin_formats.h"
#include "workbook/general_number.h"
#include "workbook/number_format.h"
#include "workbook/workbook_problem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zvit::workbook {
namespace {

// The no-break space in UTF-8, two bytes long. Expected texts spell the bytes out and break the
// literal after them, because a hex escape takes in the hex digits that follow: "\xA0234" would be
// one oversized escape.
constexpr const char* kNbsp = "\xC2\xA0";

// Month and day names are left at their defaults, which is why tests using these settings expect
// "July" and "Monday" rather than Ukrainian names.
DisplaySettings Ukrainian() { return {{',', kNbsp, "dd.MM.yyyy"}, DateSystem::k1900}; }
DisplaySettings UnitedStates() { return {{'.', ",", "M/d/yyyy"}, DateSystem::k1900}; }

// The code is a borrowed pointer. Temporaries passed through c_str() are good enough, since they
// live until the whole ExpectShown call ends.
struct Case {
    const char* code;
    double value;
    std::string shown;
};

// Parses a new format for each case, so nothing carries over between them. A mismatch is reported
// with its code and value, and the remaining cases still run.
void ExpectShown(const std::vector<Case>& cases, const DisplaySettings& settings) {
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat(c.code).Format(c.value, settings), c.shown)
            << "format «" << c.code << "», value " << c.value;
    }
}

// The limit of eleven counts the separator and the exponent: "0,333333333" is full, and
// 1.23456789e100 loses a decimal to its three-digit exponent. 1234567890.12345 has room for a
// separator but for no digit after it, so both are dropped.
TEST(GeneralNumber, ElevenCharactersAtMostThenScientific) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {1, "1"},
        {-42, "-42"},
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333"},
        {2.0 / 3, "0,666666667"},
        {-2.0 / 3, "-0,666666667"},  // the minus takes no place of the eleven
        {99999999999, "99999999999"},
        {100000000000, "1E+11"},
        {123456789012, "1,23457E+11"},
        {12345678901234, "1,23457E+13"},
        {1234567890.12345, "1234567890"},
        {123456789.12345, "123456789,1"},
        {12345678.12345, "12345678,12"},
        {0.999999999, "0,999999999"},
        {0.0001234567, "0,000123457"},
        {0.00001234567, "1,23457E-05"},  // scientific keeps more digits here
        {0.00001, "0,00001"},
        {1e-10, "1E-10"},
        {0.000000000001234567, "1,23457E-12"},
        {1e100, "1E+100"},
        {1.23456789e100, "1,2346E+100"},
    };
    for (const auto& [value, shown] : cases) EXPECT_EQ(GeneralNumberText(value, ','), shown) << value;
    // The calls above are handed the separator directly; here it has to come from the settings.
    EXPECT_EQ(NumberFormat("General").Format(1234.5, UnitedStates()), "1234.5");
}

// Rounding starts from fifteen significant digits, not from the binary value: 2.675 becomes
// 2.67500000000000 and then 2,68, where the raw double would give 2,67. An optional # digit
// vanishes but its separator stays ("1,"), while ? leaves a space.
TEST(NumberFormat, DecimalsRoundHalfAwayFromZeroOnFifteenDigits) {
    ExpectShown(
        {
            {"0", 2.5, "3"},
            {"0", -2.5, "-3"},
            {"0", 0.4, "0"},
            {"0.00", 2.675, "2,68"},  // 2.67499999… in binary, 2.675 as the sheet holds it
            {"0.00", 1.005, "1,01"},
            {"0.00", 9.999, "10,00"},
            {"0.0#", 1.5, "1,5"},
            {"0.0#", 1.256, "1,26"},
            {"#.##", 0.5, ",5"},
            {"0.##", 1, "1,"},
            {"0.0?", 1.5, "1,5 "},
            {".00", 12.5, "12,50"},
            {"000000", 42, "000042"},
            {"#", 0, ""},
        },
        Ukrainian());
}

// Commas between digit places group, and padding zeros are grouped too, as in "001 234". Each
// comma after the last place divides by a thousand before rounding: 1234567 under "0.0,," is
// 1.234567, shown as 1,2.
TEST(NumberFormat, GroupingUsesTheRegionalSeparator) {
    ExpectShown(
        {
            {"#,##0", 1234567,
             "1\xC2\xA0"
             "234\xC2\xA0"
             "567"},
            {"#,##0.00", -1234.5,
             "-1\xC2\xA0"
             "234,50"},
            {"#,##0", 0, "0"},
            {"#,###", 0, ""},
            {"#,##0", 999.7,
             "1\xC2\xA0"
             "000"},
            {"000,000", 1234,
             "001\xC2\xA0"
             "234"},
            {"0,", 1234567, "1235"},  // a trailing comma divides by a thousand
            {"0.0,,", 1234567, "1,2"},
            {"#,##0,", 1234567,
             "1\xC2\xA0"
             "235"},
            {",0", 5, ",5"},  // a comma before any digit is text
        },
        Ukrainian());
    ExpectShown({{"#,##0.00", 1234567.891, "1,234,567.89"}}, UnitedStates());
}

// Three integer places before E keep the exponent a multiple of three: 0.00012345 is 123.45E-6,
// shown as 123,5E-6. Rounding can lift the exponent, as 9.999 turns into 10.00 and so 1,00E+01.
// "E-" writes a sign just for negative exponents.
TEST(NumberFormat, PercentAndScientific) {
    ExpectShown(
        {
            {"0%", 0.256, "26%"},
            {"0.00%", 0.12345, "12,35%"},
            {"0.00E+00", 12345, "1,23E+04"},
            {"0.00E+00", 0.00012, "1,20E-04"},
            {"0.00E-00", 12345, "1,23E04"},
            {"0.00E+00", 0, "0,00E+00"},
            {"0.00E+00", 9.999, "1,00E+01"},
            {"0.00E+00", -12345, "-1,23E+04"},
            {"##0.0E+0", 12345, "12,3E+3"},
            {"##0.0E+0", 0.00012345, "123,5E-6"},
        },
        Ukrainian());
}

// Digits fill the places from the right and the leftmost place takes the surplus, so 123 under
// "0-0" is 12-3. An underscore leaves a space in place of the character after it. A negative
// number keeps its minus even when the code has no digit place.
TEST(NumberFormat, LiteralsEscapesAndCurrencyTags) {
    ExpectShown(
        {
            {"\"№ \"0", 5, "№ 5"},
            {"0\" га\"", 12, "12 га"},
            {"0\\ \\г\\р\\н", 7, "7 грн"},
            {"#,##0.00 [$₴-422]", 1234.5,
             "1\xC2\xA0"
             "234,50 ₴"},
            {"[$-422]0.00", 1.5, "1,50"},
            {"_(0_)", 5, " 5 "},
            {"**0", 5, "5"},  // a fill has no width to fill in a text
            {"00\\-00", 1234, "12-34"},
            {"0-0", 123, "12-3"},
            {"(0)", 5, "(5)"},
            {"\"x\"", -5, "-x"},
        },
        Ukrainian());
}

// With two number sections, zero takes the first and a negative takes the second without an
// automatic minus, so the code has to write its own sign or brackets. In "0;@" the second section
// is for text, so -4 falls back to the first and gets its minus.
TEST(NumberFormat, SectionsForPositiveNegativeZeroAndText) {
    ExpectShown(
        {
            {"0.00;(0.00)", -5, "(5,00)"},
            {"0.00;(0.00)", 0, "0,00"},
            {"0;-0;\"нуль\"", 0, "нуль"},
            {"0;-0;\"нуль\"", -3, "-3"},
            {"0;;", -3, ""},
            {"0;;", 0, ""},
            {"[Red]0.00;[Blue]\\-0.00", -1, "-1,00"},
            {"[Color10]0", 7, "7"},
            {"@", 12, "12"},
            {"0;@", -4, "-4"},
        },
        Ukrainian());

    // Text goes to the fourth section, or to a section holding @. An empty fourth section hides
    // it, and a code with no text section passes it through unchanged. "007" must not be turned
    // into a number.
    EXPECT_EQ(NumberFormat("0;0;0;\"текст: \"@").FormatText("abc"), "текст: abc");
    EXPECT_EQ(NumberFormat("0;0;0;").FormatText("abc"), "");
    EXPECT_EQ(NumberFormat("0.00").FormatText("abc"), "abc");
    EXPECT_EQ(NumberFormat("@").FormatText("007"), "007");
    EXPECT_EQ(NumberFormat("General").FormatText(" 12 "), " 12 ");
    EXPECT_EQ(NumberFormat("\"[\"@\"]\"").FormatText("a"), "[a]");
}

TEST(NumberFormat, Fractions) {
    ExpectShown(
        {
            {"# ?/?", 1.5, "1 1/2"},
            {"# ?/?", 2, "2    "},
            {"# ?/?", 0, "0    "},
            {"?/?", 0.5, "1/2"},
            {"# ?/?", 0.25, " 1/4"},
            {"# ?/8", 1.25, "1 2/8"},
            {"# ?\?/?\?", 3.14159, "3 14/99"},
        },
        Ukrainian());
}

// The fraction a search over every denominator up to `limit` finds: the
// closest, the smallest denominator among equals.
std::pair<long long, long long> ClosestByEveryDenominator(double x, long long limit) {
    // Starting from 0/1 with error x lets fractions close to zero stay at zero.
    std::pair<long long, long long> best{0, 1};
    double bestError = x;
    for (long long d = 1; d <= limit; ++d) {
        // For a given denominator the nearest numerator is the rounded product, so one candidate
        // per denominator is enough.
        const long long n = std::llround(x * static_cast<double>(d));
        const double error = std::fabs(x - static_cast<double>(n) / static_cast<double>(d));
        // The strict comparison keeps the smaller denominator on a tie: for 0.5, 1/2 is found
        // first and 2/4 does not replace it.
        if (error < bestError) {
            bestError = error;
            best = {n, d};
        }
    }
    return best;
}

TEST(NumberFormat, FractionsAreTheClosestWithinTheirPlaces) {
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> fractionOfOne(0, 1);
    for (int places = 1; places <= 3; ++places) {
        const std::string code = "?/" + std::string(static_cast<std::size_t>(places), '?');
        const long long limit = places == 1 ? 9 : places == 2 ? 99 : 999;
        for (int i = 0; i < 400; ++i) {
            const double x = fractionOfOne(random);
            const auto [numerator, denominator] = ClosestByEveryDenominator(x, limit);
            std::string expected = std::to_string(numerator) + "/" + std::to_string(denominator);
            // The denominator is aligned left and padded to its places: 1/2 under three places
            // ends in two spaces. The limit keeps it within those places, so the unsigned
            // subtraction cannot wrap.
            expected.append(static_cast<std::size_t>(places) - std::to_string(denominator).size(), ' ');
            EXPECT_EQ(NumberFormat(code).Format(x, Ukrainian()), expected) << code << " of " << x;
        }
    }
}

// Trying each denominator up to 999999999999999 is out of reach, so these answers are written by
// hand. In the last case half of that denominator is 499999999999999.5, which rounds up to
// 500000000000000.
TEST(NumberFormat, FifteenDenominatorPlacesAreSearchedToo) {
    const std::string places(15, '?');
    ExpectShown(
        {
            {("?/" + places).c_str(), 0.1, "1/10" + std::string(13, ' ')},
            {("?/" + places).c_str(), 1.0 / 3, "1/3" + std::string(14, ' ')},
            {("# ?/" + places).c_str(), 2.5, "2 1/2" + std::string(14, ' ')},
            {("?/" + places).c_str(), 1e-15, "1/999999999999999"},
            {"?/999999999999999", 0.5, "500000000000000/999999999999999"},
        },
        Ukrainian());
}

// The bounds are 255 characters for a code and fifteen places or digits for a denominator, tested
// on both sides. The fault must come from the constructor, before a value is formatted; an
// exception of another type escapes the catch and fails the test.
TEST(NumberFormat, WhatExcelWouldNotTakeIsDamage) {
    const std::vector<std::string> refused = {
        std::string(256, '0'),       "?/" + std::string(16, '?'), "# ?/" + std::string(16, '?') + ";0",
        "?/1234567890123456",
        "?/99999999999999999999999",  // once a bare "stoi"
    };
    for (const std::string& code : refused) {
        try {
            NumberFormat format(code);
            ADD_FAILURE() << "taken: " << code;
        } catch (const WorkbookFault& fault) {
            EXPECT_EQ(fault.problem, WorkbookProblem::Damaged) << code;
        }
    }
    std::string cyrillic;
    for (int i = 0; i < 255; ++i) cyrillic += "ї";
    // The length is counted in characters, not bytes. Each "ї" takes two bytes, so cutting four
    // leaves 253 letters, and the two quotes make 255 characters in 508 bytes.
    const std::vector<std::string> taken = {std::string(255, '0'),
                                            "\"" + cyrillic.substr(0, cyrillic.size() - 4) + "\"",
                                            "?/" + std::string(15, '?'), "?/999999999999999"};
    for (const std::string& code : taken) EXPECT_NO_THROW(NumberFormat{code}) << code;
}

// The first slash makes the fraction. A later one is printed as it stands, and the ? places around
// it show nothing.
TEST(NumberFormat, ASecondFractionInASectionIsText) {
    ExpectShown({{"# ?/? ?/?", 1.5, "1 1/2 /"}, {"?/?/?", 0.5, "1/2/"}}, Ukrainian());
}

// A percent multiplies by 100 and a fixed denominator by itself, so 1e307 becomes 1e309, past the
// largest double of about 1.8e308. The error text then replaces the whole result, minus and
// brackets included. 1e300 still fits and is written out in full.
TEST(NumberFormat, ANumberScaledPastTheDoublesShowsNumError) {
    ExpectShown(
        {
            {"0%", 1e307, "#NUM!"},
            {"0%", -1e307, "#NUM!"},
            {"0.00%;(0.00%)", -1e307, "#NUM!"},
            {"?/8", 1e308, "#NUM!"},
            {"0%", 1e300, "1" + std::string(302, '0') + "%"},
            {"?/8", 1e300, "8" + std::string(300, '0') + "/8"},
        },
        Ukrainian());
}

// An m next to hours or seconds means minutes, otherwise the month. Time is rounded before it is
// split into parts, so 0.999999 of a day carries into the next date. Bracketed units do not wrap:
// 1.5 days is 36 hours. Serials outside 0 to 2958465 show as hash marks.
TEST(NumberFormat, DatesAndTimes) {
    const double july5 = 44382;  // 2021-07-05, a Monday
    ExpectShown(
        {
            {"dd.mm.yyyy", july5, "05.07.2021"},
            {"d/m/yyyy", july5, "5.7.2021"},  // a bare slash is the regional date separator
            {"d\\/m\\/yyyy", july5, "5/7/2021"},
            {"dd.mm.yy", july5, "05.07.21"},
            {"mm.yyyy", july5, "07.2021"},
            {"mmm d, yyyy", july5, "Jul 5, 2021"},
            {"mmmm", july5, "July"},
            {"mmmmm", july5, "J"},
            {"ddd", july5, "Mon"},
            {"dddd", july5, "Monday"},
            {"m", july5, "7"},
            {"yyyy-mm-dd hh:mm:ss", july5 + 0.5, "2021-07-05 12:00:00"},
            {"h:m", july5 + 0.5 + 5.0 / 1440, "12:5"},
            {"h:mm AM/PM", 0.75, "6:00 PM"},
            {"h:mm AM/PM", 0, "12:00 AM"},
            {"h:mm a/p", 0.25, "6:00 a"},
            {"hh:mm:ss", 0.999999, "00:00:00"},  // 23:59:59.9 rounds to the next day
            {"dd.mm.yyyy hh:mm", july5 + 0.999999, "06.07.2021 00:00"},
            {"[h]:mm:ss", 1.5, "36:00:00"},
            {"[mm]:ss", 0.5 / 24, "30:00"},
            {"mm:ss.0", 0.000123, "00:10,6"},
            {"dd.mm.yyyy", 0, "00.01.1900"},
            {"dd.mm.yyyy", 1, "01.01.1900"},
            {"dd.mm.yyyy", 60, "29.02.1900"},  // Excel's day that never was
            {"dd.mm.yyyy", 61, "01.03.1900"},
            {"dd.mm.yyyy", 2958465, "31.12.9999"},
            {"dd.mm.yyyy", -1, "########"},
            {"dd.mm.yyyy", 2958466, "########"},
            {"dd.mm.yyyy;@", 44382, "05.07.2021"},
        },
        Ukrainian());
    // The 1904 system counts from 1 January 1904, which is serial 1462 in the 1900 system.
    // Subtracting that must give the same date and the same weekday.
    DisplaySettings mac = Ukrainian();
    mac.dateSystem = DateSystem::k1904;
    ExpectShown({{"dd.mm.yyyy", 0, "01.01.1904"}, {"dd.mm.yyyy dddd", july5 - 1462, "05.07.2021 Monday"}}, mac);
}

// A month takes its after-day form when a day number comes earlier in the section. A weekday name
// or bracketed hours do not count as one. The hours in the last case are 44382 × 24 = 1065168.
TEST(NumberFormat, MonthAndDayNamesOfTheRegionalSettings) {
    DisplaySettings ukrainian = Ukrainian();
    platform::DateNames& names = ukrainian.regional.dateNames;
    // Months count from 0, so 6 is July; days count from Sunday as 0, so 1 is Monday. The names
    // not set here keep their defaults.
    names.months[6] = "липень";
    names.monthsAfterDay[6] = "липня";
    names.shortMonths[6] = "лип";
    names.shortMonthsAfterDay[6] = "лип.";  // told apart from the month's own form
    names.days[1] = "понеділок";
    names.shortDays[1] = "пн";
    const double july5 = 44382;  // 2021-07-05, a Monday
    ExpectShown(
        {
            {"mmm yyyy", july5, "лип 2021"},
            {"mmmm", july5, "липень"},
            {"mmmmm", july5, "л"},  // a letter, not a byte of it
            {"d mmmm yyyy", july5, "5 липня 2021"},
            {"dd mmm", july5, "05 лип."},
            {"d mmmmm", july5, "5 л"},
            {"mmmm d", july5, "липень 5"},             // the day after the month: its own form
            {"dddd mmmm", july5, "понеділок липень"},  // a day's name is no day number
            {"ddd, d mmmm", july5, "пн, 5 липня"},
            {"d-mmm-yy;@", july5, "5-лип.-21"},
            {"[h]:mm mmmm", july5, "1065168:00 липень"},
        },
        ukrainian);
}

TEST(BuiltInFormats, ShortDatesFollowTheRegionalSettings) {
    const DisplaySettings ukrainian = Ukrainian();
    // An id without a code makes value() throw, which fails the test instead of formatting with
    // nothing.
    const auto shown = [](int id, double value, const DisplaySettings& settings) {
        return NumberFormat(BuiltInFormatCode(id, settings.regional).value()).Format(value, settings);
    };
    EXPECT_EQ(shown(14, 44382, ukrainian), "05.07.2021");
    // The fraction .5625 is 13.5 hours, hence 13:30.
    EXPECT_EQ(shown(22, 44382.5625, ukrainian), "05.07.2021 13:30");
    EXPECT_EQ(shown(14, 44382, UnitedStates()), "7/5/2021");
    // A code that spells out its own order keeps it; the regional pattern is followed by 14 and
    // 22.
    EXPECT_EQ(NumberFormat("mm/dd/yyyy").Format(44382, UnitedStates()), "07/05/2021");
    EXPECT_TRUE(IsRegionalFormat(14) && IsRegionalFormat(22) && !IsRegionalFormat(15));

    // One value, 1234.5, is run through each id, so the differences in text come from the codes
    // alone.
    const std::vector<std::pair<int, std::string>> fixed = {
        {0, "1234,5"},
        {1, "1235"},
        {2, "1234,50"},
        {3,
         "1\xC2\xA0"
         "235"},
        {4,
         "1\xC2\xA0"
         "234,50"},
        {9, "123450%"},
        {10, "123450,00%"},
        {11, "1,23E+03"},
        {12, "1234 1/2"},
        {37,
         "1\xC2\xA0"
         "235 "},
        {39,
         "1\xC2\xA0"
         "234,50"},
        {48, "1,2E+3"},
        {49, "1234,5"},
    };
    for (const auto& [id, text] : fixed) EXPECT_EQ(shown(id, 1234.5, ukrainian), text) << "format " << id;
    EXPECT_EQ(shown(15, 44382, ukrainian), "5-Jul-21");
    EXPECT_EQ(shown(20, 0.5625, ukrainian), "13:30");
    EXPECT_EQ(shown(18, 0.5625, ukrainian), "1:30 PM");
    EXPECT_EQ(shown(46, 1.5625, ukrainian), "37:30:00");
    EXPECT_EQ(shown(47, 0.000123, ukrainian), "0010,6");
    // Ids without a built-in code give an empty optional, not a fallback to General. Custom
    // formats in a workbook are numbered from 164.
    EXPECT_FALSE(BuiltInFormatCode(30, ukrainian.regional).has_value());
    EXPECT_FALSE(BuiltInFormatCode(164, ukrainian.regional).has_value());
}

// Windows writes months with a capital M and literal text in single quotes, and both have to be
// translated. In the last pattern the slashes must come out as literals: a bare slash would show
// as the Ukrainian date separator, giving 07.05.2021.
TEST(BuiltInFormats, WindowsShortDatePatternsBecomeFormatCodes) {
    const DisplaySettings settings = Ukrainian();
    const auto shown = [&](const char* pattern) {
        return NumberFormat(ShortDateFormatCode(pattern)).Format(44382, settings);
    };
    EXPECT_EQ(shown("dd.MM.yyyy"), "05.07.2021");
    EXPECT_EQ(shown("d.M.yy"), "5.7.21");
    EXPECT_EQ(shown("yyyy-MM-dd"), "2021-07-05");
    EXPECT_EQ(shown("d MMMM yyyy 'р.'"), "5 July 2021 р.");
    EXPECT_EQ(shown("MM/dd/yyyy"), "07/05/2021");
}

}  // namespace
}  // namespace zvit::workbook
