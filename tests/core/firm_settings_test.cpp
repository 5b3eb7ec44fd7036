#include "core/firm_settings.h"
#include "core/program_state.h"
#include "core/utf8_path.h"
#include "platform/crypto.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

using zvit::testing::TestFolder;

TEST(FirmSettings, FormPrefixDependsOnlyOnACodeOfTenCharacters) {
    EXPECT_EQ(FormPrefixFor("12345678"), "J");
    EXPECT_EQ(FormPrefixFor("1234567890"), "F");
    EXPECT_EQ(FormPrefixFor(""), "J");
    EXPECT_EQ(FormPrefixFor("123456789"), "J");
    EXPECT_EQ(FormPrefixFor("12345678901"), "J");
}

TEST(FirmSettings, ACodeOfTenCharactersIsAnIndividualsRnokpp) {
    EXPECT_STREQ(TaxCodeKind("1234567890"), "РНОКПП");
    for (const char* code : {"32145678", "", "123456789", "12345678901"}) {
        EXPECT_STREQ(TaxCodeKind(code), "ЄДРПОУ") << code;
    }
}

TEST(FirmSettings, DecryptTextMatchesTheWindowsProvider) {
    // Measured with CryptoAPI's default PROV_RSA_FULL provider.
    EXPECT_EQ(DecryptText("4EB9BCD229952202F100BA8D", "abcdefghijklmnopqrstuv", platform::kCalgRc4), "password123");
    EXPECT_EQ(DecryptText("4eb9bcd229952202f100ba8d", "abcdefghijklmnopqrstuv", platform::kCalgRc4), "password123");
    EXPECT_EQ(DecryptText("", "abcdefghijklmnopqrstuv", platform::kCalgRc4), "");
}

TEST(FirmSettings, DecryptTextOddAndNonHexadecimalInput) {
    const std::string phrase = "abcdefghijklmnopqrstuv";
    // An odd last character is ignored.
    EXPECT_EQ(DecryptText("4EB9BCD229952202F100BA8DF", phrase, platform::kCalgRc4), "password123");
    // A pair that is no hexadecimal number stands for a blank before decryption.
    const platform::Bytes blankThenRest = {' ', 0xB9};
    const auto expected = platform::DecryptWithPhrase(blankThenRest, phrase, platform::kCalgRc4);
    ASSERT_TRUE(expected);
    EXPECT_EQ(DecryptText("zzB9", phrase, platform::kCalgRc4), std::string(1, static_cast<char>((*expected)[1])));
}

class FirmFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Write("FIRM_SETTINGS.INI",
                      "[Світанок]\nEDRPOU=32145678\nFiliya_Medoc=2\nPath_Medoc=C:\\Medoc\\ezvit.exe\n"
                      "Login_Medoc=user\nPass_Medoc=4EB9BCD229952202F100BA8D\nTyp_1C=не использовать\n"
                      "[Колос]\nEDRPOU=1234567890\nLogin_Medoc=kolos\n");
    }
    TestFolder folder_;
    ProgramState state_{folder_.Dir()};
    TConnect& Connect = state_.Connect;

    bool LoadFirmSettings(const std::string& firm) { return state_.LoadFirmSettings(firm); }
};

TEST_F(FirmFolder, LoadsTheFirmAndUnscramblesItsPassword) {
    folder_.Write("SETTINGS.INI", "[Security]\nKeyPhrase=abcdefghijklmnopqrstuv\n");
    EXPECT_FALSE(LoadFirmSettings("Світанок"));
    EXPECT_EQ(Connect.Firm, "Світанок");
    EXPECT_EQ(Connect.EDRPOU, "32145678");
    EXPECT_EQ(Connect.Filiya_Medoc, "2");
    EXPECT_EQ(Connect.Path_Medoc, "C:\\Medoc\\ezvit.exe");
    EXPECT_EQ(Connect.Pass_Medoc, "password123");
    EXPECT_EQ(Connect.Typ_1C, "не использовать");
    EXPECT_EQ(Connect.FormPrefix, "J");

    // A firm without "Pass_Medoc" leaves it empty; every field is replaced.
    EXPECT_FALSE(LoadFirmSettings("Колос"));
    EXPECT_EQ(Connect.Pass_Medoc, "");
    EXPECT_EQ(Connect.Filiya_Medoc, "");
    EXPECT_EQ(Connect.FormPrefix, "F");
}

TEST_F(FirmFolder, UnknownFirmLoadsEmptyAndKeepsArcPath) {
    Connect.ArcPath = "D:\\arc";
    EXPECT_FALSE(LoadFirmSettings("Немає такої"));
    EXPECT_EQ(Connect.EDRPOU, "");
    EXPECT_EQ(Connect.Login_Medoc, "");
    EXPECT_EQ(Connect.FormPrefix, "J");
    EXPECT_EQ(Connect.ArcPath, "D:\\arc");
}

TEST_F(FirmFolder, WithoutAKeyPhraseThePasswordStaysEmptyAndItIsReported) {
    EXPECT_TRUE(LoadFirmSettings("Світанок"));
    EXPECT_EQ(Connect.Pass_Medoc, "");
    EXPECT_EQ(Connect.Login_Medoc, "user");
    EXPECT_FALSE(LoadFirmSettings("Колос"));  // nothing scrambled to read
}

TEST_F(FirmFolder, FirmNamesInFileOrder) {
    EXPECT_EQ(FirmNames(folder_.Dir()), (std::vector<std::string>{"Світанок", "Колос"}));
    EXPECT_TRUE(FirmNames(folder_.Dir() + "missing/").empty());
}

TEST(FirmSettings, DemoFirmsDecodeUnderTheDemoPhrase) {
    TestFolder folder;
    const std::string demo = ZVIT_SOURCE_DIR "/demo/";
    folder.Write("FIRM_SETTINGS.INI", ReadFileContent(demo + "FIRM_SETTINGS.INI.in"));
    folder.Write("SETTINGS.INI", ReadFileContent(demo + "SETTINGS.INI"));
    const auto names = FirmNames(folder.Dir());
    ASSERT_EQ(names.size(), 2u);
    const FirmSettingsLoad svitanok = ReadFirmSettings(folder.Dir(), names[0]);
    EXPECT_EQ(svitanok.connect.Pass_Medoc, "svitanok2026");
    EXPECT_EQ(svitanok.connect.FormPrefix, "J");
    const FirmSettingsLoad kovalenko = ReadFirmSettings(folder.Dir(), names[1]);
    EXPECT_EQ(kovalenko.connect.Pass_Medoc, "kolos-pass");
    EXPECT_EQ(kovalenko.connect.Pass_1c, "1c-secret");
    EXPECT_EQ(kovalenko.connect.FormPrefix, "F");
}

}  // namespace
}  // namespace zvit
