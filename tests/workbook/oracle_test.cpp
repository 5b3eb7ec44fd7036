// Cross-check: every cell of the fixture workbooks as the native reader shows
// it, against LibreOffice's own display text (CSV export "as shown", under
// the Ukrainian locale). Where Excel and LibreOffice are known to differ,
// the native reader follows Excel and the test names Excel's text.
#include "libreoffice.h"
#include "sample_workbooks.h"
#include "support/test_folder.h"
#include "workbook/workbook_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace zvit::workbook {
namespace {

const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

using Cell = std::pair<int, int>;  // row, column from 1

// Where Excel and LibreOffice show the same value differently.
const std::map<Cell, std::string>& ExcelOnlyTexts() {
    static const std::map<Cell, std::string> texts = {
        // General: Excel shows at most 11 characters, LibreOffice all 15 digits.
        {{6, 8}, "0,333333333"},
        // A boolean: Excel shows TRUE, LibreOffice the word of its own locale (ІСТИНА).
        {{7, 5}, "TRUE"},
    };
    return texts;
}

class OracleTest : public ::testing::Test {
protected:
    // Compares the native reader on `workbook` with LibreOffice's export of it.
    void ExpectSameAsLibreOffice(const std::filesystem::path& workbook) {
        const std::filesystem::path output = folder_.Path() / ("csv-" + workbook.stem().string());
        ASSERT_TRUE(testing::ConvertWithLibreOffice(workbook, testing::kCsvAsShown, output, folder_.Path()));
        // The export of the first sheet is the one file written: "<name>-<sheet>.csv".
        const std::filesystem::directory_iterator files(output);
        ASSERT_TRUE(files != std::filesystem::directory_iterator()) << "no export of " << workbook;
        const auto shown = testing::ReadExportedCells(files->path());

        const auto reader = OpenNativeWorkbook(workbook.string(), kUkrainian);
        const int lastRow = std::max<int>(reader->LastUsedRow(), static_cast<int>(shown.size()));
        int compared = 0;
        for (int row = 1; row <= lastRow; ++row) {
            const std::size_t width = row <= static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row - 1)].size() : 0;
            for (int column = 1; column <= static_cast<int>(std::max<std::size_t>(width, 16)); ++column) {
                std::string expected = static_cast<std::size_t>(column) <= width
                                           ? shown[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]
                                           : std::string();
                const auto excel = ExcelOnlyTexts().find({row, column});
                if (excel != ExcelOnlyTexts().end()) expected = excel->second;
                EXPECT_EQ(reader->CellText(row, column), expected) << workbook.filename() << " row " << row << " column " << column;
                ++compared;
            }
        }
        EXPECT_GT(compared, 0);
    }

    testing::TestFolder folder_;
};

TEST_F(OracleTest, XlsxCellsAreShownAsLibreOfficeShowsThem) {
    const auto workbook = folder_.Path() / "register.xlsx";
    testing::WriteSampleRegister(workbook);
    ExpectSameAsLibreOffice(workbook);
}

TEST_F(OracleTest, XlsCellsAreShownAsLibreOfficeShowsThem) {
    for (const char* name : {"register.xls", "dates1904.xls"}) {
        const auto workbook = folder_.Path() / name;
        std::filesystem::copy_file(std::filesystem::path(ZVIT_SOURCE_DIR) / "tests/data" / name, workbook);
        ExpectSameAsLibreOffice(workbook);
    }
}

TEST_F(OracleTest, DatesOfThe1904SystemAreShownAsLibreOfficeShowsThem) {
    const auto workbook = folder_.Path() / "dates1904.xlsx";
    testing::WriteDates1904(workbook);
    ExpectSameAsLibreOffice(workbook);
}

}  // namespace
}  // namespace zvit::workbook
