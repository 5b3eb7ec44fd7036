#include "core/errors.h"
#include "core/ini_file.h"
#include "core/options_dialog_settings.h"
#include "core/tax_rates.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

TEST(RateText, AsTheSpinFieldShowsIt) {
    const std::tuple<double, char, const char*> cases[] = {
        {0.95, ',', "0,95"}, {1, ',', "1,00"},   {0.3, '.', "0.30"},  {0.01, ',', "0,01"},
        {0, ',', "0,00"},    {1.5, ',', "1,00"}, {-0.2, ',', "0,00"}, {0.999, ',', "1,00"},
    };
    for (const auto& [rate, separator, shown] : cases) EXPECT_EQ(RateText(rate, separator), shown) << rate;
}

TEST(ParseRatesOption, FiveNumbersWithADecimalPoint) {
    EXPECT_EQ(ParseRatesOption("0.95,1,0.3,0.5,0.01"), (RateValues{0.95, 1, 0.3, 0.5, 0.01}));
    EXPECT_EQ(RateTextsOf(ParseRatesOption("0.95,1,0.3,0.5,0.01"), ','),
              (RateTexts{"0,95", "1,00", "0,30", "0,50", "0,01"}));
    for (const char* wrong : {"", "0.95,1,0.3,0.5", "0.95,1,0.3,0.5,0.01,1", "0.95,1,0.3,0.5,abc", "0.95,1,0.3,0.5,1.5",
                              "0.95,1,0.3,0.5,-0.1", "0.95,1,0.3,0.5,", "0.95,1,0.3,0.5,nan"}) {
        EXPECT_THROW(ParseRatesOption(wrong), UserError) << "«" << wrong << "»";
    }
}

class OptionsDialogSettingsTest : public ::testing::Test {
protected:
    IniFile SettingsWith(const std::string& content) {
        folder_.Write("SETTINGS.INI", content);
        return IniFile::Load(folder_.Dir() + "SETTINGS.INI");
    }
    testing::TestFolder folder_;
};

TEST_F(OptionsDialogSettingsTest, NoPositionMeansNothingIsRead) {
    for (const char* content : {"", "[FormZvit]\nFloatSpinEdit1=0,5\n", "[FormZvit]\nLeft=-1\nFloatSpinEdit1=0,5\n"}) {
        const IniFile settings = SettingsWith(content);
        EXPECT_FALSE(ReadOptionsDialogState(settings, ',')) << content;
        EXPECT_EQ(StoredRates(settings, ','), (RateValues{0.95, 0.95, 0.95, 0.95, 0.95})) << content;
    }
}

TEST_F(OptionsDialogSettingsTest, StoredRatesWithDefaultsForMissingKeys) {
    const IniFile settings =
        SettingsWith("[FormZvit]\nLeft=10\nTop=20\nFloatSpinEdit2=0,3\nFloatSpinEdit4=1\nFloatSpinEdit5=x\n");
    const auto state = ReadOptionsDialogState(settings, ',');
    ASSERT_TRUE(state);
    EXPECT_EQ(state->bounds.left, 10);
    EXPECT_EQ(state->bounds.height, 281);
    EXPECT_EQ(state->bounds.width, 568);
    EXPECT_EQ(state->rates, (RateValues{0.95, 0.3, 0.95, 1, 0.95}));
    EXPECT_EQ(StoredRates(settings, ','), state->rates);
}

TEST_F(OptionsDialogSettingsTest, WrittenStateReadsBack) {
    IniFile settings = SettingsWith("[FormZvitIzXLS]\nLeft=1\n");
    const OptionsDialogState state{{5, 6, 300, 600}, {0.1, 0.2, 0.3, 0.45, 1}};
    WriteOptionsDialogState(settings, state, ',');
    settings.Save();
    const std::string written = folder_.Read("SETTINGS.INI");
    EXPECT_NE(written.find("Left=5\nTop=6\nHeight=300\nWidth=600\nFloatSpinEdit1=0,1\n"), std::string::npos) << written;
    const auto read = ReadOptionsDialogState(IniFile::Load(folder_.Dir() + "SETTINGS.INI"), ',');
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rates, state.rates);
    EXPECT_EQ(read->bounds.width, 600);
}

}  // namespace
}  // namespace zvit
