// The command line as scripts use it, run in process: what each wrong use
// exits with and says, before anything is read or contacted.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "support/test_folder.h"
#include "workbook/workbook_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace zvit::cli {
namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LC_ALL", "uk_UA.UTF-8", 1);
        // A firm whose M.E.Doc cannot be started: any attempt to reach it would be told.
        folder_.Write("FIRM_SETTINGS.INI",
                      "[Світанок]\nEDRPOU=32145678\nPath_Medoc=/nonexistent/ezvit\nLogin_Medoc=buh\n"
                      "Typ_1C=не использовать\n[Коваленко]\nEDRPOU=1234567890\n");
        testing::XlsxWriter withPlots(Workbook());
        withPlots.Text(1, 2, "рілля");
        withPlots.Text(1, 10, "3222255100");
        withPlots.Text(1, 11, "1");
        withPlots.Text(1, 12, "1000");
        withPlots.Close();
        testing::XlsxWriter withoutPlots(EmptyWorkbook());
        withoutPlots.Text(1, 2, "Категорія");
        withoutPlots.Text(2, 2, "рілля");  // column J blank
        withoutPlots.Text(3, 2, "Рілля");  // not the category's text
        withoutPlots.Text(3, 10, "3222255100");
        withoutPlots.Close();
    }
    void TearDown() override { unsetenv("LC_ALL"); }

    std::string Workbook() const { return folder_.Dir() + "register.xlsx"; }
    std::string EmptyWorkbook() const { return folder_.Dir() + "empty.xlsx"; }

    struct Case {
        std::vector<std::string> arguments;  // after --program-dir and --firm
        int status;
        std::string error;  // what standard error must hold
    };

    void Check(const Case& row) {
        std::vector<std::string> arguments = {"--program-dir", folder_.Dir(), "--firm", "Світанок"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCommandLine(arguments, out, err);
        std::string shown;
        for (const std::string& argument : row.arguments) shown += argument + " ";
        EXPECT_EQ(status, row.status) << shown << "\n" << err.str();
        EXPECT_NE(err.str().find(row.error), std::string::npos) << shown << "\n" << err.str();
        EXPECT_EQ(out.str(), "") << shown;
        EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "tmp")) << shown << ": nothing was started";
    }

    testing::TestFolder folder_;
};

TEST_F(CommandLineTest, WrongUsageExitsTwoAndNamesTheFault) {
    const std::string script = folder_.Dir() + "s.vbs";
    const std::vector<Case> cases = {
        {{"--bogus", "list", "--year", "2024"}, kWrongUsage, "невідомий параметр «--bogus»"},
        {{"import", Workbook(), "--bogus"}, kWrongUsage, "import не приймає «--bogus»"},
        {{"import", Workbook(), Workbook()}, kWrongUsage, "import не приймає"},
        {{"import"}, kWrongUsage, "import: потрібна книга реєстру"},
        {{"list", "--year", "24"}, kWrongUsage, "--year: потрібен рік із чотирьох цифр, а не «24»"},
        {{"list", "--year", "2024 "}, kWrongUsage, "--year: потрібен рік із чотирьох цифр"},
        {{"transfer", Workbook(), "--year", "two"}, kWrongUsage, "--year: потрібен рік із чотирьох цифр"},
        {{"script", Workbook(), "--year", "2024", "--out", script, "--rates", "0,95,1,0,3,0,5,0,01"},
         kWrongUsage,
         "Десяткову частину відокремлюйте крапкою"},
        {{"script", Workbook(), "--year", "2024", "--out", script, "--rates", "0.95,1"},
         kWrongUsage,
         "Потрібно п'ять ставок податку"},
        {{"transfer", Workbook(), "--year", "2024", "--rates", "0.95,1,x,0.5,0.01"}, kWrongUsage, "«x»"},
        {{"consolidate", "--year", "2024", "--codes", ""}, kWrongUsage, "--codes: потрібен код хоча б однієї"},
        {{"consolidate", "--year", "2024", "--codes", ","}, kWrongUsage, "--codes: потрібен код хоча б однієї"},
    };
    for (const Case& row : cases) Check(row);
    EXPECT_FALSE(std::filesystem::exists(script));
}

// zvit COMMAND --help shows that command, with the options it takes from
// another, before anything is read; --help alone shows them all.
TEST_F(CommandLineTest, HelpAfterACommandShowsThatCommand) {
    const auto help = [this](const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(arguments, out, err), kDone) << err.str();
        EXPECT_EQ(err.str(), "");
        return out.str();
    };
    const std::string general = help({"--help"});
    EXPECT_NE(general.find("  import КНИГА"), std::string::npos) << general;
    EXPECT_NE(general.find("  xml КНИГА"), std::string::npos) << general;

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"xml", "--help"},
                                                      {"--program-dir", folder_.Dir() + "missing", "xml", "-h"},
                                                      {"--help", "xml", Workbook()}}) {
        const std::string xml = help(arguments);
        EXPECT_NE(xml, general);
        EXPECT_NE(xml.find("zvit [--program-dir ПАПКА] [--firm НАЗВА] xml"), std::string::npos) << xml;
        EXPECT_NE(xml.find("  xml КНИГА --year РІК [--out ПАПКА] [--by-community]"), std::string::npos) << xml;
        EXPECT_NE(xml.find("[--director ПІБ] [--director-tin РНОКПП]"), std::string::npos) << "the card's options";
        EXPECT_EQ(xml.find("import КНИГА"), std::string::npos) << xml;
        EXPECT_NE(xml.find("Код завершення"), std::string::npos) << xml;
    }
    const std::string card = help({"card", "--help"});
    EXPECT_NE(card.find("  card [--kved КВЕД]"), std::string::npos) << card;
    EXPECT_EQ(card.find("xml КНИГА"), std::string::npos) << card;

    Check({{"bogus", "--help"}, kWrongUsage, "невідома команда «bogus»"});
}

TEST_F(CommandLineTest, AFirmOrProgramFolderThatIsNotThereIsAnError) {
    Check(
        {{"--firm", "Нема", "list", "--year", "2024"},
         kUserError,
         "Фірми «Нема» немає у файлі " + folder_.Dir() + "FIRM_SETTINGS.INI; його фірми:\n  Світанок\n  Коваленко\n"});

    const std::string missing = folder_.Dir() + "missing";
    Check({{"--program-dir", missing, "list", "--year", "2024"}, kUserError, "Немає папки програми " + missing});
    EXPECT_FALSE(std::filesystem::exists(missing)) << "not made";
}

TEST_F(CommandLineTest, AWorkbookWithoutPlotsIsNamedAndNothingIsTransferred) {
    const std::string noPlots =
        "У файлі " + EmptyWorkbook() + " не знайдено жодної земельної ділянки (прочитано рядків: 3)";
    Check({{"import", EmptyWorkbook()}, kUserError, noPlots});
    Check({{"transfer", EmptyWorkbook(), "--year", "2024"}, kUserError, noPlots});
    Check({{"script", EmptyWorkbook(), "--year", "2024", "--out", folder_.Dir() + "s.vbs"}, kUserError, noPlots});
}

TEST_F(CommandLineTest, AFolderGivenAsTheWorkbookIsNamed) {
    Check({{"import", folder_.Dir()}, kUserError, folder_.Dir()});
}

}  // namespace
}  // namespace zvit::cli
