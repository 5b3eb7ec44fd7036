#include "core/settings.h"
#include "core/errors.h"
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
    EXPECT_TRUE(
        settings.SaveOrTell([](IniFile& ini) { ini.WriteString("FormZvitIzXLS", kFirmNameKey, "Світанок"); }, ui));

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
    const auto change = [](IniFile& ini) { ini.WriteString("FormZvitIzXLS", kArcPathKey, "x"); };
    bool saved = true;
    EXPECT_NO_THROW(saved = settings.SaveOrTell(change, ui));
    EXPECT_FALSE(saved);
    EXPECT_THROW(settings.Save(change), UserError);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.messages[0].caption, "Помилка");
    EXPECT_NE(ui.messages[0].text.find("SETTINGS.INI"), std::string::npos) << ui.messages[0].text;
}

TEST(Settings, ColumnWidthsReadAsPixelsAndAnythingElseLeavesTheColumnToTheGrid) {
    const struct {
        const char* kept;
        std::vector<int> widths;
    } cases[] = {
        {"64,0,130", {64, 0, 130}},
        {"", {}},
        {"120", {120}},
        {",,90,", {0, 0, 90, 0}},
        {"-5,abc,12px, 40,99999999999,10001,10000", {0, 0, 0, 0, 0, 0, 10000}},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        folder.Write("SETTINGS.INI", std::string("[ColumnWidths]\nkgS=") + c.kept + "\n");
        EXPECT_EQ(Settings(folder.Dir()).UserColumnWidths("kgS"), c.widths) << c.kept;
    }
}

TEST(Settings, ColumnWidthsAreWrittenAsReadAndAGridNeverSizedLeavesNoKey) {
    TestFolder folder;
    folder.Write("SETTINGS.INI", "[ColumnWidths]\nkgP=70\n");
    Settings settings(folder.Dir());
    FakeUserInterface ui;
    settings.SaveOrTell(
        [](IniFile& ini) {
            WriteUserColumnWidths(ini, "kgR", {0, 150, 0});
            WriteUserColumnWidths(ini, "kgS", {0, 0, 0});
            WriteUserColumnWidths(ini, "kgP", {0, 0});  // sized before, fitted again now
        },
        ui);
    EXPECT_EQ(settings.UserColumnWidths("kgR"), (std::vector<int>{0, 150, 0}));
    EXPECT_FALSE(settings.Ini().Value("ColumnWidths", "kgS"));
    EXPECT_EQ(settings.UserColumnWidths("kgP"), (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace zvit
