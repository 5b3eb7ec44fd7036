// zvit list and zvit consolidate, run as the program against the stand-in
// that this process serves.
#include "medoc/child_process.h"
#include "medoc/declarations_fixture.h"
#include "medoc/standin/serving_sign.h"
#include "workbook/workbook_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

namespace zvit::medoc::testing {
namespace {

using zvit::testing::ChildProcess;

// Each test seeds the store, runs zvit as a separate process and then checks both what it printed
// and what the store holds afterwards.
class ReportCommandsTest : public DeclarationsTest {
protected:
    ReportCommandsTest() {
        setenv("LC_ALL", "uk_UA.UTF-8", 1);
        programDir_.Write("FIRM_SETTINGS.INI",
                          "[Світанок]\nEDRPOU=32145678\nPath_Medoc=/nonexistent/ezvit\nLogin_Medoc=buh\n"
                          "Typ_1C=не использовать\n");
    }
    ~ReportCommandsTest() override { unsetenv("LC_ALL"); }

    struct Result {
        int status;
        std::vector<std::string> lines;
        std::string errors;
    };

    // Runs zvit to its end and collects its output, errors and exit status. The pipes are read
    // before Wait, because a child blocked on a full pipe would never exit.
    Result Zvit(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {"--program-dir", programDir_.Dir(), "--firm", "Світанок"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        ChildProcess zvit(ZVIT_PROGRAM, all);
        Result result;
        // An empty string ends the loop, so a blank line in the output stops it just as the end of
        // the output does, and later lines would not be collected.
        for (std::string line; !(line = zvit.ReadLine()).empty();) result.lines.push_back(line);
        result.errors = zvit.ReadErrors();
        result.status = zvit.Wait();
        return result;
    }

    zvit::testing::TestFolder programDir_;
};

TEST_F(ReportCommandsTest, ListPrintsTheDeclarationsOfTheYear) {
    const auto code = SeedDeclaration("01.12.2024", {}, 1, "2650");
    // The declaration of 2023 must stay out of the list, which is why exactly one line is
    // expected.
    SeedDeclaration("01.12.2023");
    const Result result = Zvit({"list", "--year", "2024"});
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.lines.size(), 1u);
    // The date is matched by its shape, with or without a time, while the row number, the state,
    // 2650 and the code must be exact. regex_match covers the whole line, so an extra column would
    // fail too.
    const std::regex row(R"(1\t\d\d\.\d\d\.2\d\d\d( \d\d:\d\d:\d\d)?\tГотується\t2650\t)" + std::to_string(code) +
                         "\tJ0103803");
    EXPECT_TRUE(std::regex_match(result.lines[0], row)) << result.lines[0];
}

TEST_F(ReportCommandsTest, ConsolidatePrintsTheCardCodesOfTheDocumentsMade) {
    // The area is stored once as the number 1.5 and once as the text 2,5. Both must be understood,
    // and since the valuation is 950 in each, they merge into one row with the area 1.5 + 2.5 = 4.
    const auto first = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 1.5, 950)}}});
    const auto second = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, "2,5", 950)}}});
    SeedAppendix(first, {});
    SeedAppendix(second, {});
    const std::string codes = std::to_string(first) + "," + std::to_string(second);
    const Result result = Zvit({"consolidate", "--year", "2024", "--codes", codes});
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(Stored(result.lines[0])["tables"]["TAB1"],
              Json::parse(R"([{"TAB1_A3":4,"TAB1_A4":950,"TAB1_A5":0.95}])"));
    // The declaration's code is printed first and its appendix's second: the second document has
    // the first as its parent.
    EXPECT_EQ(Stored(result.lines[1])["idparent"], std::stoll(result.lines[0]));
    // Both have appendices: nothing to tell.
    EXPECT_EQ(result.errors, "");
}

TEST_F(ReportCommandsTest, ACodeNotListedForTheYearIsAnError) {
    const auto code = SeedDeclaration("01.12.2023");
    const Result result = Zvit({"consolidate", "--year", "2024", "--codes", std::to_string(code)});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "Серед декларацій за 2024 рік немає декларації з кодом " + std::to_string(code) + "\n");
    // The one document left is the declaration seeded above.
    EXPECT_EQ(standin::Store(StorePath()).DocumentCodes(std::nullopt).size(), 1u) << "nothing made";
}

TEST_F(ReportCommandsTest, ATransferOfARegisterWithProblemsReachesNothing) {
    const std::string workbook = programDir_.Dir() + "register.xlsx";
    {
        // The block closes the workbook and ends the writer before the child process opens the
        // file.
        zvit::testing::XlsxWriter book(workbook);
        book.Text(1, 2, "рілля");
        book.Text(1, 10, "3222255100");
        book.Text(1, 11, "12 га");  // no number, however it is read
        book.Text(1, 12, "1000");
        book.Close();
    }
    const Result result = Zvit({"transfer", workbook, "--year", "2024"});
    EXPECT_EQ(result.status, 1);
    // The error has to name the column at fault, here the area, and the empty store shows that the
    // check comes before any document is made.
    EXPECT_NE(result.errors.find("Площа земельної ділянки"), std::string::npos) << result.errors;
    EXPECT_TRUE(result.lines.empty());
    EXPECT_TRUE(standin::Store(StorePath()).DocumentCodes(std::nullopt).empty());
}

TEST_F(ReportCommandsTest, TheYearIsRequiredAndNothingElse) {
    // The cases are a required option left out, twice, an option that list does not take, and an
    // option without its value. Wrong usage ends with status 2, unlike the 1 of a command that was
    // understood but failed.
    for (const auto& [arguments, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"list"}, "list: потрібен параметр --year"},
             {{"consolidate", "--codes", "1"}, "consolidate: потрібен параметр --year"},
             {{"list", "--year", "2024", "--codes", "1"}, "list не приймає «--codes»"},
             {{"list", "--year"}, "--year: потрібне значення"}}) {
        const Result result = Zvit(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.errors, "zvit: " + error + "\nДовідка: zvit --help\n");
    }
}

TEST_F(ReportCommandsTest, ATransferThroughAPipeEndsWhenTheTransferEndsThoughTheMedocItStartedRunsOn) {
    // Nothing serves: zvit starts the stand-in with the firm's login, as it would start M.E.Doc.
    StopServing();
    standin::Store(StorePath()).SetUser("svitanok", "svitanok2026");
    programDir_.Write("SETTINGS.INI", "[Security]\nKeyPhrase=demokeyphraseforzvitua\n");
    // Replaces the settings from the constructor: Path_Medoc now names a program that can be
    // started.
    programDir_.Write("FIRM_SETTINGS.INI", std::string("[Світанок]\nEDRPOU=32145678\nPath_Medoc=") +
                                               MEDOC_STANDIN_PROGRAM +
                                               "\nLogin_Medoc=svitanok\nPass_Medoc=5C97526134C6C60B0930B8343F\n"
                                               "Typ_1C=не использовать\n");
    const std::string workbook = programDir_.Dir() + "register.xlsx";
    zvit::testing::XlsxWriter book(workbook);
    book.Text(1, 2, "сіножаті");
    book.Text(1, 10, "3222255100");
    book.Text(1, 11, "2");
    book.Text(1, 12, "1000");
    book.Close();

    // Started directly and not through Zvit(), whose reads have no time limit and would hang in
    // the very case tested here.
    ChildProcess zvit(ZVIT_PROGRAM, {"--program-dir", programDir_.Dir(), "--firm", "Світанок", "transfer", workbook,
                                     "--year", "2024"});
    const auto output = zvit.ReadOutputWithin(std::chrono::seconds(60));
    const bool serving = standin::IsServing(Home());
    standin::StopServing(Home());
    ASSERT_TRUE(output) << "standard output and error stay open after the transfer";
    EXPECT_EQ(zvit.Wait(), 0) << output->err;
    EXPECT_TRUE(serving) << "the started stand-in runs on";

    const auto codes = standin::Store(StorePath()).DocumentCodes(std::nullopt);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(output->out,
              "Суми податку обчислить M.E.Doc.\n" + std::to_string(codes[0]) + "\n" + std::to_string(codes[1]) + "\n");
    std::ifstream log(standin::LogPath(Home()));
    const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(logged.find("Serving the login \"svitanok\""), std::string::npos) << "its own log says what it does";
}

}  // namespace
}  // namespace zvit::medoc::testing
