#include "core/settings.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zvit {
namespace {

using testing::FakeUserInterface;
using testing::TestFolder;

TEST(Settings, ReadsTheMainWindowsFirmAndArchivePathOnce) {
    TestFolder folder;
    folder.Write("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Колос\nArcPath=D:\\arc\n");
    const Settings settings(folder.Dir());
    folder.Write("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Інша\n");
    EXPECT_EQ(settings.FirmName(), "Колос");
    EXPECT_EQ(settings.ArcPath(), "D:\\arc");
}

TEST(Settings, SaveOrTellChangesTheFileAsItStandsOnDisk) {
    TestFolder folder;
    folder.Write("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Колос\n");
    Settings settings(folder.Dir());
    // Another window saved its section after this object read the file.
    folder.Write("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Колос\n[FormSvod]\nLeft=7\n");
    FakeUserInterface ui;
    settings.SaveOrTell([](IniFile& ini) { ini.WriteString("FormZvitIzXLS", kFirmNameKey, "Світанок"); }, ui);

    EXPECT_TRUE(ui.messages.empty());
    const IniFile saved = IniFile::Load(folder.Dir() + "SETTINGS.INI");
    EXPECT_EQ(saved.ReadString("FormZvitIzXLS", "firm_name", ""), "Світанок");
    EXPECT_EQ(saved.ReadInteger("FormSvod", "Left", -1), 7);
    EXPECT_EQ(settings.FirmName(), "Світанок");
    EXPECT_EQ(settings.Ini().ReadInteger("FormSvod", "Left", -1), 7);
}

TEST(Settings, AFileThatCannotBeWrittenIsToldToTheUserAndTheRunGoesOn) {
    TestFolder folder;
    std::filesystem::create_directories(folder.Path() / "SETTINGS.INI");  // a folder in the file's place
    Settings settings(folder.Dir());
    FakeUserInterface ui;
    EXPECT_NO_THROW(settings.SaveOrTell([](IniFile& ini) { ini.WriteString("FormZvitIzXLS", kArcPathKey, "x"); }, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.messages[0].caption, "Ошибка");
    EXPECT_NE(ui.messages[0].text.find("SETTINGS.INI"), std::string::npos) << ui.messages[0].text;
}

}  // namespace
}  // namespace zvit
