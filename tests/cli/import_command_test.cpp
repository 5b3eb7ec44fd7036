// zvit import WORKBOOK, run in process on a workbook written for the test.
#include "cli/command_line.h"
#include "support/test_folder.h"
#include "workbook/workbook_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace zvit::cli {
namespace {

// Runs the import command inside the test process, so its text lands in out_ and err_ and its
// result is the return value.
class ImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "uk_UA.UTF-8", 1); }
    void TearDown() override { unsetenv("LC_ALL"); }

    int Run(const std::vector<std::string>& arguments) {
        // The program folder goes in front of the command's own arguments; no --firm is given, so
        // import has to work without one.
        std::vector<std::string> all = {"--program-dir", folder_.Dir()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return RunCommandLine(all, out_, err_);
    }

    testing::TestFolder folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ImportCommandTest, PrintsOnePlotALineCategoriesInOrder) {
    const std::string path = folder_.Dir() + "register.xlsx";
    {
        testing::XlsxWriter book(path);
        book.Text(1, 2, "Категорія");
        book.Text(2, 2, "сіножаті");
        // A tab or line break printed raw would split the plot's line, so the tab, the backslash
        // and the line break must come out escaped.
        book.Text(2, 3, "a\tb\\c\nd");
        book.Number(2, 10, 5110100000);
        book.Number(2, 11, 1.5, book.Format("0.00"));
        book.Text(3, 2, "рілля");
        // Day number 44382 under a date format has to come out as 05.07.2021, not as a number.
        book.Number(3, 4, 44382, book.BuiltInFormat(14));
        book.Text(3, 10, "0");
        book.Number(3, 12, 12345.5, book.Format("#,##0.00"));
        book.Close();
    }
    ASSERT_EQ(Run({"import", path}), kDone) << err_.str();
    // Sheet row 3 comes out first because рілля sorts before сіножаті, and the heading row yields
    // no line. The literal is split after \xA0 because the digits that follow would otherwise be
    // read as part of the escape.
    EXPECT_EQ(out_.str(),
              "1\tрілля\t\t05.07.2021\t\t\t\t\t\t0\t\t12\xC2\xA0"
              "345,50\n"
              "2\tсіножаті\ta\\tb\\\\c\\nd\t\t\t\t\t\t\t5110100000\t1,50\t\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ImportCommandTest, AnUnreadableWorkbookIsAnErrorTheUserReads) {
    testing::WriteBytes(folder_.Path() / "notes.xlsx", "text");
    EXPECT_EQ(Run({"import", folder_.Dir() + "notes.xlsx"}), kUserError);
    EXPECT_EQ(err_.str(), "Файл «" + folder_.Dir() + "notes.xlsx» не є книгою Excel.\n");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(ImportCommandTest, TakesExactlyOneWorkbook) {
    EXPECT_EQ(Run({"import"}), kWrongUsage);
    EXPECT_EQ(Run({"import", "a.xlsx", "b.xlsx"}), kWrongUsage);
}

}  // namespace
}  // namespace zvit::cli
