#include "core/ini_file.h"
#include "core/window_settings.h"
#include "core/errors.h"
#include "support/special_files.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zvit {
namespace {

using zvit::testing::TestFolder;

TEST(IniFile, ReadsSectionsInFileOrderWithCyrillicNamesAndBom) {
    TestFolder folder;
    folder.Write("a.ini",
                 "\xEF\xBB\xBF[Рілля]\r\nKey = value with blanks  \r\n; comment\r\n"
                 "[ТОВ «Агро»]\r\nEDRPOU=12345678\r\n[alpha]\r\n");
    const IniFile ini = IniFile::Load(folder.Dir() + "a.ini");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Рілля", "ТОВ «Агро»", "alpha"}));
    EXPECT_EQ(ini.ReadString("Рілля", "key", "-"), "value with blanks");
    EXPECT_EQ(ini.ReadString("ALPHA", "missing", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("ТОВ «Агро»", "edrpou", ""), "12345678");
}

TEST(IniFile, MissingOrUnreadableFileReadsAsEmpty) {
    TestFolder folder;
    std::filesystem::create_directories(folder.Path() / "SETTINGS.INI");  // a folder in the file's place
    for (const std::string& path : {std::string("/nonexistent/folder/SETTINGS.INI"), folder.Dir() + "SETTINGS.INI"}) {
        const IniFile ini = IniFile::Load(path);
        EXPECT_TRUE(ini.Sections().empty()) << path;
        EXPECT_EQ(ini.ReadInteger("FormZvit", "Left", -1), -1) << path;
    }
}

TEST(IniFile, TypedValuesAndUnreadableOnesGiveTheDefault) {
    TestFolder folder;
    folder.Write("t.ini", "[s]\nint=-12\nbad=12x\nyes=1\nno=0\n");
    const IniFile ini = IniFile::Load(folder.Dir() + "t.ini");
    EXPECT_EQ(ini.ReadInteger("s", "int", 0), -12);
    EXPECT_EQ(ini.ReadInteger("s", "bad", 7), 7);
    EXPECT_TRUE(ini.ReadBool("s", "yes", false));
    EXPECT_FALSE(ini.ReadBool("s", "no", true));
    EXPECT_TRUE(ini.ReadBool("s", "bad", true));
}

TEST(IniFile, WritingKeepsEverythingElseAndRoundTrips) {
    TestFolder folder;
    const std::string original = "; kept comment\n[FormZvit]\nLeft=5\nother=x\n\n[Сіножаті]\nk=v\n";
    folder.Write("SETTINGS.INI", original);
    IniFile ini = IniFile::Load(folder.Dir() + "SETTINGS.INI");
    ini.WriteInteger("formzvit", "Left", 7);
    ini.WriteString("FormZvit", "FloatSpinEdit1", "0.5");
    ini.WriteBool("Нова", "FullScreen", false);
    ini.Save();

    EXPECT_EQ(folder.Read("SETTINGS.INI"),
              "; kept comment\n[FormZvit]\nLeft=7\nother=x\nFloatSpinEdit1=0.5\n\n[Сіножаті]\nk=v\n\n"
              "[Нова]\nFullScreen=0\n");
    const IniFile again = IniFile::Load(folder.Dir() + "SETTINGS.INI");
    EXPECT_EQ(again.ReadString("FormZvit", "FloatSpinEdit1", ""), "0.5");
    EXPECT_EQ(again.Sections(), (std::vector<std::string>{"FormZvit", "Сіножаті", "Нова"}));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// A comment just above a section heads it; one that a blank line parts from
// the next section belongs to its own. A key written goes in above the first.
TEST(IniFile, ANewKeyLeavesEveryCommentWithItsSection) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"[A]\nx=1\n\n; heads B\n[B]\nk=v\n", "[A]\nx=1\nnew=2\n\n; heads B\n[B]\nk=v\n"},
        {"[A]\nx=1\n; heads B\n; and more\n[B]\n", "[A]\nx=1\nnew=2\n; heads B\n; and more\n[B]\n"},
        {"[A]\n; heads B\n[B]\n", "[A]\nnew=2\n; heads B\n[B]\n"},
        {"[A]\nx=1\n; of x\n\n[B]\n", "[A]\nx=1\n; of x\nnew=2\n\n[B]\n"},
        {"[A]\nx=1\n; the last section's own\n", "[A]\nx=1\n; the last section's own\nnew=2\n"},
        {"[A]\n# of A\n\n[B]\n", "[A]\n# of A\nnew=2\n\n[B]\n"},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::FromText("SETTINGS.INI", c.before);
        ini.WriteInteger("A", "new", 2);
        EXPECT_EQ(ini.Text(), c.after) << c.before;
    }
}

TEST(IniFile, SavedAsItWasReadByteOrderMarkAndLineEndsIncluded) {
    const std::vector<std::string> files = {
        "\xEF\xBB\xBF[A]\r\nk=1\r\n",
        "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=1\n",  // a second mark is the first line's own: once lost on saving
        "[A]\nk=1\n",
    };
    for (const std::string& text : files) {
        const IniFile ini = IniFile::FromText("SETTINGS.INI", text);
        EXPECT_EQ(ini.Text(), text);
        EXPECT_EQ(IniFile::FromText("SETTINGS.INI", ini.Text()).Sections(), ini.Sections());
    }
}

// The program's state stays a file: a FIFO or a device in its place reads as
// empty without waiting for a writer, and is never written into or replaced.
TEST(IniFile, AFifoOrADeviceInTheFilesPlaceIsNeverReadWrittenOrReplaced) {
    TestFolder folder;
    std::vector<std::filesystem::path> places = {folder.Path() / "pipe.ini"};
    ASSERT_TRUE(testing::MakeFifo(places[0]));
    if (testing::MakeNullDevice(folder.Path() / "null.ini")) places.push_back(folder.Path() / "null.ini");
    for (const std::filesystem::path& place : places) {
        IniFile ini = IniFile::Load(place.string());
        EXPECT_TRUE(ini.Sections().empty()) << place;
        ini.WriteInteger("FormZvit", "Left", 1);
        try {
            ini.Save();
            ADD_FAILURE() << place << ": saved";
        } catch (const UserError& error) {
            EXPECT_EQ(std::string(error.what()), "Не вдалося зберегти файл «" + place.string() +
                                                     "»: це не звичайний файл, а пристрій або канал, і програма "
                                                     "не пише в нього.");
        }
    }
    EXPECT_TRUE(testing::IsFifo(places[0]));
    if (places.size() > 1) EXPECT_TRUE(testing::IsCharacterDevice(places[1]));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), static_cast<long>(places.size()));
}

TEST(IniFile, SavingIntoAFolderThatIsGoneIsAnError) {
    IniFile ini = IniFile::Load("/nonexistent/folder/SETTINGS.INI");
    ini.WriteInteger("s", "k", 1);
    EXPECT_ANY_THROW(ini.Save());
}

TEST(WindowSettings, RestoreRule) {
    struct Case {
        const char* content;
        std::optional<WindowBounds> expected;
    };
    const Case cases[] = {
        {"", std::nullopt},                                                // first run
        {"[FormZvitIzXLS]\nLeft=-1\nTop=40\nHeight=500\n", std::nullopt},  // -1 counts as missing
        {"[FormZvitIzXLS]\nTop=40\n", std::nullopt},                       // no Left
        {"[FormZvitIzXLS]\nLeft=3\n", WindowBounds{3, 0, 10, 10}},         // 10 by 10
        {"[FormZvitIzXLS]\nLeft=3\nTop=4\nHeight=600\nWidth=800\n", WindowBounds{3, 4, 600, 800}},
        {"[FormZvitIzXLS]\nLeft=3\nTop=4\nHeight=600\nWidth=800\nFullScreen=0\n", WindowBounds{3, 4, 600, 800}},
        {"[FormZvitIzXLS]\nLeft=3\nTop=4\nHeight=600\nWidth=800\nFullScreen=1\n",
         WindowBounds{3, 4, 600, 800, true}},  // left maximised
        {"[FormZvitIzXLS]\nLeft=-1\nFullScreen=1\n", std::nullopt},
    };
    TestFolder folder;
    for (const Case& c : cases) {
        folder.Write("SETTINGS.INI", c.content);
        const auto bounds = ReadWindowBounds(IniFile::Load(folder.Dir() + "SETTINGS.INI"), kMainWindowSection);
        ASSERT_EQ(bounds.has_value(), c.expected.has_value()) << c.content;
        if (bounds) EXPECT_TRUE(*bounds == *c.expected) << c.content;
    }
}

// Whether the main window was left maximised is written after its size; a
// section that keeps no such thing gets no key for it.
TEST(WindowSettings, TheMainWindowKeepsWhetherItWasMaximised) {
    IniFile ini = IniFile::FromText("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Світанок\n");
    WriteWindowBounds(ini, kMainWindowSection, {1, 2, 600, 800, true});
    WriteWindowBounds(ini, kOptionsDialogSection, {5, 6, 281, 568, true});
    EXPECT_EQ(ini.Text(),
              "[FormZvitIzXLS]\nfirm_name=Світанок\nLeft=1\nTop=2\nHeight=600\nWidth=800\nFullScreen=1\n\n"
              "[FormZvit]\nLeft=5\nTop=6\nHeight=281\nWidth=568\n");
    WriteWindowBounds(ini, kMainWindowSection, {1, 2, 600, 800, false});
    EXPECT_EQ(ini.ReadString("FormZvitIzXLS", "FullScreen", ""), "0");
}

TEST(WindowSettings, SectionDefaults) {
    TestFolder folder;
    folder.Write("SETTINGS.INI", "[FormZvit]\nLeft=1\n[FormSvod]\nLeft=2\n");
    const IniFile ini = IniFile::Load(folder.Dir() + "SETTINGS.INI");
    const auto dialog = ReadWindowBounds(ini, kOptionsDialogSection);
    const auto svod = ReadWindowBounds(ini, kSvodWindowSection);
    ASSERT_TRUE(dialog && svod);
    EXPECT_EQ(dialog->height, 281);
    EXPECT_EQ(dialog->width, 568);
    EXPECT_EQ(svod->height, 410);
    EXPECT_EQ(svod->width, 410);
}

}  // namespace
}  // namespace zvit
