#include "workbook/register_import.h"

#include "core/declaration_figures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace zvit::workbook {
namespace {

// A worksheet held in memory; remembers the rows it was asked about.
class FakeWorksheet : public WorkbookReader {
public:
    // Starts at 1, so an untouched sheet still offers one empty row. Plot only raises it, and
    // cells put straight into the map leave it as it is.
    int lastUsedRow = 1;
    std::map<std::pair<int, int>, std::string> cells;
    // An entry here makes a cell numeric; its shown text still comes from cells.
    std::map<std::pair<int, int>, std::string> storedNumbers;  // of the numeric cells among them
    std::set<int> rowsRead;

    int LastUsedRow() override { return lastUsedRow; }
    std::string CellText(int row, int column) override {
        // Noted before the lookup, so asking for an empty cell counts as reading its row.
        rowsRead.insert(row);
        const auto found = cells.find({row, column});
        return found == cells.end() ? std::string() : found->second;
    }
    // Fetches the text through CellText, so these reads are noted in rowsRead too.
    CellContent Cell(int row, int column) override {
        std::string shown = CellText(row, column);
        const auto number = storedNumbers.find({row, column});
        if (number != storedNumbers.end()) return {ContentKind::Number, std::move(shown), number->second};
        // Braced initialisers are evaluated left to right, so shown.empty() is asked before the
        // string is moved away.
        return {shown.empty() ? ContentKind::Empty : ContentKind::Text, std::move(shown), {}};
    }

    // A plot row: category in B, KOATUU in J, the other columns named after
    // their row and column ("r3c4").
    void Plot(int row, const std::string& category, const std::string& koatuu) {
        // Fills column 10 as well; the code given replaces that placeholder below.
        for (int column = 3; column <= 12; ++column)
            cells[{row, column}] = "r" + std::to_string(row) + "c" + std::to_string(column);
        cells[{row, 2}] = category;
        cells[{row, 10}] = koatuu;
        lastUsedRow = std::max(lastUsedRow, row);
    }
};

TEST(ImportRegister, TakesRowsWhoseColumnBIsExactlyACategoryText) {
    FakeWorksheet sheet;
    sheet.Plot(1, "рілля", "3222255100");  // row 1 is tested like any other
    sheet.Plot(2, "Рілля", "3222255100");
    sheet.Plot(3, "рілля ", "3222255100");
    sheet.Plot(4, " рілля", "3222255100");
    sheet.Plot(5, "землі водного фонду", "1");
    sheet.Plot(6, "сіножаті", "2");
    sheet.Plot(7, "пасовища", "3");
    sheet.Plot(8, "багаторічні насадження", "4");
    sheet.Plot(9, "Разом", "5");
    sheet.Plot(10, "рілля", "6");

    const LandRegister plots = ImportRegister(sheet);
    ASSERT_EQ(plots[0].size(), 2u);
    EXPECT_EQ(plots[0][0].Field(kKoatuuCode), "3222255100");
    EXPECT_EQ(plots[0][1].Field(kKoatuuCode), "6");  // workbook order within a category
    for (std::size_t k = 1; k < 5; ++k) ASSERT_EQ(plots[k].size(), 1u) << "category " << k + 1;
    EXPECT_EQ(plots[1][0].Field(kCategoryText), "сіножаті");
    EXPECT_EQ(plots[2][0].Field(kCategoryText), "пасовища");
    EXPECT_EQ(plots[3][0].Field(kCategoryText), "багаторічні насадження");
    EXPECT_EQ(plots[4][0].Field(kCategoryText), "землі водного фонду");
}

TEST(ImportRegister, ColumnJDecidesAfterControlCharactersAreTrimmed) {
    FakeWorksheet sheet;
    const std::vector<std::pair<std::string, bool>> cases = {{"", false}, {"   ", false}, {"\t \r\n", false},
                                                             {"0", true}, {" 0 ", true},  {"-", true}};
    int row = 0;
    for (const auto& [koatuu, taken] : cases) sheet.Plot(++row, "рілля", koatuu);

    const TRillya arable = ImportRegister(sheet)[0];
    // Of the six rows only "0", " 0 " and "-" hold something besides spaces and control
    // characters.
    ASSERT_EQ(arable.size(), 3u);
    EXPECT_EQ(arable[0].Field(kKoatuuCode), "0");
    EXPECT_EQ(arable[1].Field(kKoatuuCode), " 0 ");  // the field itself stays untrimmed
    EXPECT_EQ(arable[2].Field(kKoatuuCode), "-");
}

TEST(ImportRegister, FieldsOneToElevenComeFromColumnsBToLAsShown) {
    FakeWorksheet sheet;
    sheet.Plot(4, "пасовища", "5123");
    sheet.cells[{4, 3}] = "  ДО-17 ";
    sheet.cells.erase({4, 12});  // an empty valuation is still a plot
    sheet.cells[{4, 1}] = "1";
    sheet.cells[{4, 13}] = "31.08.2026";
    sheet.cells[{4, 14}] = "1 200,50";
    sheet.cells[{4, 15}] = "0,57";
    sheet.cells[{4, 16}] = "not read";

    const TRillya pastures = ImportRegister(sheet)[2];
    ASSERT_EQ(pastures.size(), 1u);
    const TZvit& plot = pastures[0];
    EXPECT_EQ(plot.Field(kCategoryText), "пасовища");
    EXPECT_EQ(plot.Field(kUseDocument), "  ДО-17 ");
    for (int field = kContractDate; field <= kRegionCode; ++field) {
        EXPECT_EQ(plot.Field(field), "r4c" + std::to_string(field + 1)) << "field " << field;
    }
    EXPECT_EQ(plot.Field(kArea), "r4c11");
    EXPECT_EQ(plot.Field(kValuation), "");
    EXPECT_EQ(plot.Field(kUnitValuation), "");
    // The optional columns M, N and O.
    EXPECT_EQ(plot.Field(kRightEnd), "31.08.2026");
    EXPECT_EQ(plot.Field(kRent), "1 200,50");
    EXPECT_EQ(plot.Field(kPlotRate), "0,57");
    EXPECT_EQ(sheet.rowsRead.count(4), 1u);
}

// A plot's own rate is read as every figure is: a numeric cell by its value,
// a text as Ukrainians write numbers and as the regional settings do.
TEST(ImportRegister, APlotsOwnRateReadsAlikeUnderUkrainianAndEnglishSettings) {
    const NumberConvention english{'.', ","};
    for (const NumberConvention& numbers : {kUkrainianNumbers, english}) {
        FakeWorksheet sheet;
        const std::string shown = numbers.decimalSeparator == ',' ? "0,57" : "0.57";
        for (int row = 1; row <= 3; ++row) sheet.Plot(row, "рілля", "UA05020030000031690");
        sheet.cells[{1, 15}] = shown;  // a numeric cell
        sheet.storedNumbers[{1, 15}] = "0.57";
        sheet.cells[{2, 15}] = "0,57";  // text, as Ukrainians write it
        sheet.cells[{3, 15}] = shown;   // text, as the regional settings write it
        for (int row = 1; row <= 3; ++row) {
            sheet.cells[{row, 11}] = "1";
            sheet.cells[{row, 12}] = "1000";
        }
        LandRegister plots = ImportRegister(sheet);
        DeclarationRequest request;
        request.rates = RateTextsOf(LegalGeneralRates(), numbers.decimalSeparator);
        request.decimalSeparator = numbers.decimalSeparator;
        request.groupSeparator = numbers.groupSeparator;
        request.options.grouped = false;
        const DeclarationFigures figures = ReadDeclarationFigures(plots, request);
        for (const PlotFigures& plot : figures.categories[0].plots) {
            EXPECT_EQ(plot.rate.value, Decimal::FromUnits(5700)) << numbers.decimalSeparator;
        }
    }
}

TEST(ImportRegister, TheAreaAndValuationKeepTheStoredValuesOfNumericCells) {
    FakeWorksheet sheet;
    sheet.Plot(1, "рілля", "1");
    sheet.cells[{1, 11}] = "2,39";
    sheet.storedNumbers[{1, 11}] = "2.39114";
    sheet.cells[{1, 12}] = "1,234";     // a text cell
    sheet.storedNumbers[{1, 9}] = "5";  // no figure's column: its text is all a plot keeps

    const LandRegister plots = ImportRegister(sheet);
    const TZvit& plot = plots[0].at(0);
    EXPECT_EQ(plot.Field(kArea), "2,39");
    EXPECT_EQ(plot.StoredFigure(kArea), "2.39114");
    EXPECT_EQ(plot.Field(kValuation), "1,234");
    EXPECT_EQ(plot.StoredFigure(kValuation), "");
    EXPECT_EQ(plot.Field(kRegionCode), "r1c9");
}

TEST(ImportRegister, ReadsEveryRowUpToTheLastUsedOne) {
    FakeWorksheet sheet;
    sheet.Plot(2, "рілля", "1");
    sheet.Plot(500, "рілля", "2");    // rows 3 … 499 are empty
    sheet.cells[{501, 2}] = "рілля";  // past the last used row
    sheet.cells[{501, 10}] = "3";

    // Row 501 has a category and a code, but lastUsedRow is still 500, so it adds no plot.
    EXPECT_EQ(ImportRegister(sheet)[0].size(), 2u);
    // The set holds each row once, so 500 entries between 1 and 500 mean that no row was skipped,
    // the empty ones included.
    EXPECT_EQ(sheet.rowsRead.size(), 500u);
    EXPECT_EQ(*sheet.rowsRead.begin(), 1);
    EXPECT_EQ(*sheet.rowsRead.rbegin(), 500);
}

TEST(ImportRegister, AnEmptyWorksheetGivesFiveEmptyArrays) {
    FakeWorksheet sheet;
    // lastUsedRow is 1 here, so the single row on offer is an empty one.
    for (const TRillya& plots : ImportRegister(sheet)) EXPECT_TRUE(plots.empty());
}

}  // namespace
}  // namespace zvit::workbook
