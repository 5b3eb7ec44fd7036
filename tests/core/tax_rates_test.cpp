/*
 * Pins down how land tax rates travel between typed text, a command option, SETTINGS.INI and
 * numbers. Valid rates run from 0 to 10 per cent with at most two decimals, and five of them
 * travel together, one per land category in a fixed order. Typed and option text is refused with a
 * message, while a bad stored rate falls back to the category's legal rate and leaves a fault
 * message. The settings tests write a real file into a temporary folder and load it again, so
 * reading and writing are checked through the disk as well as in memory.
 */
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/options_dialog_settings.h"
#include "core/tax_rates.h"
#include "core/text_helpers.h"
#include "support/c_library_locale.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace zvit {
namespace {

TEST(RateText, AsTheSpinFieldShowsIt) {
    const std::tuple<double, char, const char*> cases[] = {
        {0.95, ',', "0,95"}, {1, ',', "1,00"},    {0.3, '.', "0.30"},   {0.01, ',', "0,01"}, {0, ',', "0,00"},
        {2.43, ',', "2,43"}, {-0.2, ',', "0,00"}, {0.999, ',', "1,00"}, {10, ',', "10,00"},  {12.5, ',', "10,00"},
    };
    for (const auto& [rate, separator, shown] : cases) EXPECT_EQ(RateText(rate, separator), shown) << rate;
}

TEST(ReadTypedRate, TakesACommaOrAPointBeforeAtMostTwoDecimalsFrom0To10) {
    // The second member is the rate in hundredths of a per cent, and -1 marks a text refused for
    // its range. One decimal is padded, so 0.5 gives 50, and leading zeros do not count, so 007
    // gives 700. The 22-digit number exceeds 64 bits and must still be reported as out of range
    // rather than wrap into a valid rate.
    const std::pair<const char*, int> cases[] = {
        {"0,95", 95},  {"0.95", 95}, {"0.5", 50},  {"10,5", -1},    {"10", 1000}, {"10,00", 1000},
        {"10.01", -1}, {"0", 0},     {"00,07", 7}, {" 2,43 ", 243}, {"007", 700}, {"1000000000000000000005", -1},
    };
    for (const auto& [typed, hundredths] : cases) {
        const TypedRate rate = ReadTypedRate(typed);
        if (hundredths < 0) {
            // The message quotes the text after trimming, so the expected string is built with the
            // same helper.
            EXPECT_EQ(rate.error, "«" + std::string(TrimControlsView(typed)) + "»: ставка податку — від 0 до 10 %.")
                << typed;
        } else {
            EXPECT_EQ(rate.error, "") << typed;
            EXPECT_EQ(rate.hundredths, hundredths) << typed;
        }
    }
}

TEST(ReadTypedRate, SaysWhyATextIsNoRate) {
    EXPECT_EQ(ReadTypedRate("  ").error, "Ставку податку не вказано.");
    EXPECT_EQ(ReadTypedRate("0,955").error, "«0,955»: ставка має не більше двох знаків після коми.");
    // Digits are required on both sides of the separator, and signs, grouping spaces, exponents
    // and per cent signs are refused. So -1 is reported as not a number, not as out of range.
    for (const char* wrong : {"abc", "0,", ",5", "-1", "0,9,5", "1 000", "0,95%", "1e1", "0.5.", "+1"}) {
        EXPECT_EQ(ReadTypedRate(wrong).error,
                  "«" + std::string(wrong) +
                      "» — не число: пишіть ставку цифрами, десяткову частину — після коми або крапки (0,95).")
            << wrong;
    }
}

TEST(ParseRatesOption, FiveNumbersWithADecimalPointFrom0To10) {
    // The comma separates the five rates here, so only a point can mark decimals, unlike in typed
    // text.
    EXPECT_EQ(ParseRatesOption("0.95,1,0.3,0.5,0.01"), (RateValues{0.95, 1, 0.3, 0.5, 0.01}));
    EXPECT_EQ(RateTextsOf(ParseRatesOption("0.95,1,0.3,0.5,0.01"), ','),
              (RateTexts{"0,95", "1,00", "0,30", "0,50", "0,01"}));
    // The Tax Code's rates: water-fund lands at 2.43 %.
    EXPECT_EQ(ParseRatesOption("0.95,0.95,0.95,0.57,2.43"), (RateValues{0.95, 0.95, 0.95, 0.57, 2.43}));
    EXPECT_EQ(ParseRatesOption("0,0,0,0,10"), (RateValues{0, 0, 0, 0, 10}));
    // The list covers a wrong count, an empty last item and items that general number parsing
    // might accept, such as nan, 1e0 and -0.
    for (const char* wrong : {"", "0.95,1,0.3,0.5", "0.95,1,0.3,0.5,0.01,1", "0.95,1,0.3,0.5,abc",
                              "0.95,1,0.3,0.5,10.01", "0.95,1,0.3,0.5,-0.1", "0.95,1,0.3,0.5,", "0.95,1,0.3,0.5,nan",
                              "0.95,1,0.3,0.5,1e0", "0.95,1,0.3,0.5,-0", "0.95,1,0.3,0.5,0.955", "0.95,1,0.3,0.5,+1"}) {
        EXPECT_THROW(ParseRatesOption(wrong), UserError) << "«" << wrong << "»";
    }
    // The message must quote only the offending item, 12, and not the whole option, so the user
    // sees which rate to change.
    try {
        ParseRatesOption("0.95,0.95,0.95,0.57,12");
        FAIL() << "a rate above 10 %";
    } catch (const UserError& error) {
        EXPECT_STREQ(error.what(), "«12»: ставка податку — від 0 до 10 %.");
    }
}

TEST(LegalRates, TheTaxCodesRatesOfEachCategory) {
    EXPECT_EQ(LegalGeneralRates(), (RateValues{0.95, 0.95, 0.95, 0.57, 2.43}));
    // Hints are stored by category number less one. The fourth category has its own pair of rates,
    // and the fifth has no reduced rate for mountain zones, so its hint is shorter.
    const std::vector<std::string> hints = {
        "за ПКУ 0,95 %, у гірських зонах і на Поліссі 0,57 %",
        "за ПКУ 0,95 %, у гірських зонах і на Поліссі 0,57 %",
        "за ПКУ 0,95 %, у гірських зонах і на Поліссі 0,57 %",
        "за ПКУ 0,57 %, у гірських зонах і на Поліссі 0,19 %",
        "за ПКУ 2,43 %",
    };
    for (const LandCategory& category : kLandCategories) {
        EXPECT_EQ(LegalRateHint(category, ','), hints[static_cast<std::size_t>(category.k - 1)]) << category.text;
    }
    EXPECT_EQ(LegalRateHint(kLandCategories[4], '.'), "за ПКУ 2.43 %");
}

class OptionsDialogSettingsTest : public ::testing::Test {
protected:
    // Writes the text before loading it, replacing what an earlier call in the same test stored.
    // The folder belongs to the fixture, and googletest builds a new fixture for each test.
    IniFile SettingsWith(const std::string& content) {
        folder_.Write("SETTINGS.INI", content);
        return IniFile::Load(folder_.Dir() + "SETTINGS.INI");
    }
    testing::TestFolder folder_;
};

// A fresh program folder starts at the Tax Code's general rates.
TEST_F(OptionsDialogSettingsTest, NoPositionMeansNothingIsRead) {
    // Three ways of having no position: an empty file, a section without Left, and a negative
    // Left. In the last two a stored 0,5 is present but must be ignored.
    for (const char* content : {"", "[FormZvit]\nFloatSpinEdit1=0,5\n", "[FormZvit]\nLeft=-1\nFloatSpinEdit1=0,5\n"}) {
        const IniFile settings = SettingsWith(content);
        EXPECT_FALSE(ReadOptionsDialogState(settings)) << content;
        EXPECT_EQ(StoredRates(settings).rates, (RateValues{0.95, 0.95, 0.95, 0.57, 2.43})) << content;
    }
}

// A rate the user stored is kept as it is, up to 10 %, written with a comma
// or a point; one missing gives way to its category's legal rate, and so
// does one that cannot be taken, which is said.
TEST_F(OptionsDialogSettingsTest, StoredRatesWithTheLegalRatesForMissingKeys) {
    // Height and Width are left out to exercise their defaults, 281 and 568. Rate 3 is missing,
    // rate 4 is out of range and rate 5 is not a number. All three take the legal rate, but only
    // the last two add a fault, because a missing key is normal.
    const IniFile settings = SettingsWith(
        "[FormZvit]\nLeft=10\nTop=20\nFloatSpinEdit1=0,95\nFloatSpinEdit2=0.3\nFloatSpinEdit4=12\n"
        "FloatSpinEdit5=x\n");
    const auto state = ReadOptionsDialogState(settings);
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(state);
    EXPECT_EQ(state->bounds.left, 10);
    EXPECT_EQ(state->bounds.height, 281);
    EXPECT_EQ(state->bounds.width, 568);
    EXPECT_EQ(state->rates, (RateValues{0.95, 0.3, 0.95, 0.57, 2.43}));
    EXPECT_EQ(state->rateFaults,
              (std::vector<std::string>{
                  "SETTINGS.INI, [FormZvit] FloatSpinEdit4 (багаторічні насадження): «12»: ставка податку — від 0 до "
                  "10 %. Узято ставку за ПКУ, 0,57 %.",
                  "SETTINGS.INI, [FormZvit] FloatSpinEdit5 (землі водного фонду): «x» — не число: пишіть ставку "
                  "цифрами, десяткову частину — після коми або крапки (0,95). Узято ставку за ПКУ, 2,43 %."}));
    // Both ways of reading the rates must agree, in values and in faults.
    EXPECT_EQ(StoredRates(settings).rates, state->rates);
    EXPECT_EQ(StoredRates(settings).faults, state->rateFaults);

    // The fourth rate, 0,95, differs from the legal 0,57 and the fifth sits exactly on the upper
    // limit. Neither may be replaced.
    EXPECT_EQ(StoredRates(SettingsWith("[FormZvit]\nLeft=1\nFloatSpinEdit4=0,95\nFloatSpinEdit5=10\n")).rates,
              (RateValues{0.95, 0.95, 0.95, 0.95, 10}))
        << "stored rates kept, whatever the legal ones";
}

TEST_F(OptionsDialogSettingsTest, WrittenStateReadsBack) {
    // The file begins with a different section whose name also starts with FormZvit, so writing
    // has to add a section of its own.
    IniFile settings = SettingsWith("[FormZvitIzXLS]\nLeft=1\n");
    const OptionsDialogState state{{5, 6, 300, 600}, {0.1, 0.2, 0.3, 0.45, 2.43}, {}};
    WriteOptionsDialogState(settings, state);
    settings.Save();
    const std::string written = folder_.Read("SETTINGS.INI");
    // One search string checks the key order as well as the values, and 0.1 must be written with
    // two decimals as 0.10.
    EXPECT_NE(written.find("Left=5\nTop=6\nHeight=300\nWidth=600\nFloatSpinEdit1=0.10\n"), std::string::npos)
        << written;
    const auto read = ReadOptionsDialogState(IniFile::Load(folder_.Dir() + "SETTINGS.INI"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rates, state.rates);
    EXPECT_EQ(read->bounds.width, 600);
}

// SETTINGS.INI writes its rates in point form and reads them in either,
// whatever the regional settings or the C library's locale say (the windows
// run under the user's).
TEST_F(OptionsDialogSettingsTest, TheRatesDoNotFollowTheCLibrarysLocale) {
    const OptionsDialogState state{{5, 6, 300, 600}, {0.95, 0.95, 0.95, 0.57, 2.43}, {}};
    const auto written = [&] {
        IniFile settings = SettingsWith("");
        WriteOptionsDialogState(settings, state);
        return settings.Text();
    };
    // Taken before the locale helper is called, so it serves as the reference for every later
    // result.
    const std::string classic = written();
    EXPECT_NE(classic.find("FloatSpinEdit5=2.43"), std::string::npos) << classic;
    // Reads the reference text, not text just written, so a reading error cannot be hidden by a
    // matching writing error. The lambda returns a string, which rules out ASSERT_TRUE, so the
    // null check sits inside the condition.
    const auto writtenAndRead = [&] {
        const auto read = ReadOptionsDialogState(IniFile::FromText("SETTINGS.INI", classic));
        EXPECT_TRUE(read && read->rates == state.rates);
        return written();
    };
    testing::ExpectTheSameUnderDecimalCommaLocales(classic, writtenAndRead);
}

}  // namespace
}  // namespace zvit
