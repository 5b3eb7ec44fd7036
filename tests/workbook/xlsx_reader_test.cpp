#include "register_figures.h"
#include "support/test_folder.h"
#include "workbook/workbook_reader.h"
#include "workbook_fixtures.h"

#include <gtest/gtest.h>

namespace zvit::workbook {
namespace {

using testing::FiguresOf;
using testing::SheetXml;
using testing::XlsxPackage;
using testing::XlsxWriter;

constexpr const char* kNbsp = "\xC2\xA0";
const platform::RegionalSettings kUkrainian{',', kNbsp, "dd.MM.yyyy"};
const platform::RegionalSettings kEnglish{'.', ",", "M/d/yyyy"};

class XlsxReaderTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.Dir() + name; }

    std::unique_ptr<WorkbookReader> Open(const std::string& name) {
        return OpenNativeWorkbook(PathOf(name), kUkrainian);
    }

    std::unique_ptr<WorkbookReader> OpenPackage(const XlsxPackage& package) {
        testing::WriteZip(PathOf("package.xlsx"), package.Parts());
        return Open("package.xlsx");
    }

    testing::TestFolder folder_;
};

TEST_F(XlsxReaderTest, ShowsCellsAsTheirFormatsShowThem) {
    {
        XlsxWriter book(PathOf("book.xlsx"));
        book.Text(1, 2, "рілля");
        book.Number(1, 3, 12345.678, book.Format("#,##0.00"));
        book.Number(1, 4, 44382, book.BuiltInFormat(14));
        book.Number(1, 5, 0.256, book.Format("0%"));
        book.Text(1, 6, "0012");
        worksheet_write_boolean(book.Sheet(), 0, 6, 1, nullptr);
        worksheet_write_formula_num(book.Sheet(), 0, 7, "=1+1", book.Format("0.00"), 2);
        worksheet_write_formula_str(book.Sheet(), 0, 8, "=\"а\"&\"б\"", nullptr, "аб");
        book.Number(1, 10, 3222255100);
        book.Number(1, 11, 44382, book.Format("dd.mm.yyyy"));
        lxw_format* bold = workbook_add_format(book.Workbook());
        format_set_bold(bold);
        lxw_rich_string_tuple first{bold, const_cast<char*>("Ділянка ")};
        lxw_rich_string_tuple second{nullptr, const_cast<char*>("№ 5")};
        lxw_rich_string_tuple* runs[] = {&first, &second, nullptr};
        worksheet_write_rich_string(book.Sheet(), 0, 11, runs, nullptr);
        book.Blank(500, 3, book.Format("0.00"));  // formatted, empty, far below
        book.AddSheet();
        book.Text(600, 2, "рілля");  // the second sheet is never read
        book.Close();
    }
    const auto reader = Open("book.xlsx");
    EXPECT_EQ(reader->LastUsedRow(), 500);
    const std::vector<std::string> expected = {"",           "рілля",      std::string("12") + kNbsp + "345,68",
                                               "05.07.2021", "26%",        "0012",
                                               "TRUE",       "2,00",       "аб",
                                               "3222255100", "05.07.2021", "Ділянка № 5"};
    for (int column = 1; column <= static_cast<int>(expected.size()); ++column) {
        EXPECT_EQ(reader->CellText(1, column), expected[static_cast<std::size_t>(column - 1)]) << "column " << column;
    }
    EXPECT_EQ(reader->CellText(500, 3), "");
    EXPECT_EQ(reader->CellText(2, 2), "");
    EXPECT_EQ(reader->CellText(1, 13), "");
}

TEST_F(XlsxReaderTest, ReadsInlineStrings) {
    {
        XlsxWriter book(PathOf("inline.xlsx"), /*inlineStrings=*/true);
        book.Text(1, 2, "сіножаті");
        book.Text(2, 10, "  ");
        book.Close();
    }
    const auto reader = Open("inline.xlsx");
    EXPECT_EQ(reader->LastUsedRow(), 2);
    EXPECT_EQ(reader->CellText(1, 2), "сіножаті");
    EXPECT_EQ(reader->CellText(2, 10), "  ");
}

TEST_F(XlsxReaderTest, ReadsWhatOtherWritersWrite) {
    XlsxPackage package;
    package.sharedStringsXml =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>перший</t></si>"
        "<si><r><t>ри</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">чний </t></r><rPh sb=\"0\" "
        "eb=\"1\"><t>x</t></rPh></si>"
        "<si><t>рядок_x000D_\nдругий_x005F_x0041_</t></si>"
        "</sst>";
    package.stylesXml =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.000\"/><numFmt numFmtId=\"14\" "
        "formatCode=\"m/d/yy\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"3\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/><xf numFmtId=\"49\"/></cellXfs>"
        "</styleSheet>";
    package.workbookProperties = "<workbookPr date1904=\"1\"/>";
    package.firstSheetIsChart = true;
    package.sheetsXml = {
        "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>",
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
        "<x:row r=\"2\"><x:c r=\"A2\" t=\"s\"><x:v>0</x:v></x:c><x:c t=\"s\"><x:v>1</x:v></x:c>"
        "<x:c t=\"s\"><x:v>2</x:v></x:c></x:row>"
        "<x:row><x:c r=\"A3\" s=\"1\"><x:v>2.5</x:v></x:c><x:c r=\"B3\" s=\"2\"><x:v>42920</x:v></x:c>"
        "<x:c r=\"C3\" t=\"e\"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c><x:c r=\"D3\" t=\"str\"><x:v>формула</x:v></x:c>"
        "<x:c r=\"E3\" t=\"b\"><x:v>0</x:v></x:c><x:c r=\"F3\" s=\"3\"><x:v>7</x:v></x:c>"
        "<x:c r=\"G3\" t=\"inlineStr\"><x:is><x:t>в</x:t><x:rPh><x:t>ф</x:t></x:rPh></x:is></x:c>"
        "<x:c r=\"H3\" s=\"9\"><x:v>1E-3</x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>",
    };
    const auto reader = OpenPackage(package);
    EXPECT_EQ(reader->LastUsedRow(), 3);
    EXPECT_EQ(reader->CellText(2, 1), "перший");
    EXPECT_EQ(reader->CellText(2, 2), "ричний ");  // runs joined, the phonetic reading left out
    EXPECT_EQ(reader->CellText(2, 3), "рядок\r\nдругий_x0041_");
    EXPECT_EQ(reader->CellText(3, 1), "2,500");
    EXPECT_EQ(reader->CellText(3, 2), "05.07.2021");  // 1904 date system; id 14 is the regional short date
    EXPECT_EQ(reader->CellText(3, 3), "#DIV/0!");
    EXPECT_EQ(reader->CellText(3, 4), "формула");
    EXPECT_EQ(reader->CellText(3, 5), "FALSE");
    EXPECT_EQ(reader->CellText(3, 6), "7");
    EXPECT_EQ(reader->CellText(3, 7), "в");
    EXPECT_EQ(reader->CellText(3, 8), "0,001");  // a style index past the list shows General
}

// A number's stored value is the shortest point form of the double the file
// holds: Excel writes 2.00005 typed as 2.0000499999999999.
TEST_F(XlsxReaderTest, TellsCellKindsApartAndKeepsTheStoredValueOfANumber) {
    XlsxPackage package;
    package.sharedStringsXml =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>1,234</t></si></sst>";
    package.stylesXml =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"2\"/></cellXfs></styleSheet>";
    package.sheetsXml = {SheetXml(
        "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2.3911400000000002</v></c><c r=\"B1\"><v>2.0000499999999999</v></c>"
        "<c r=\"C1\"><v>1E-3</v></c><c r=\"D1\"><v>-0</v></c><c r=\"E1\"><v>1E+20</v></c>"
        "<c r=\"F1\" t=\"s\"><v>0</v></c><c r=\"G1\" t=\"str\"><f>\"а\"</f><v>а</v></c>"
        "<c r=\"H1\" t=\"b\"><v>1</v></c><c r=\"I1\" t=\"e\"><v>#N/A</v></c><c r=\"J1\"><v>nan</v></c></row>")};
    const auto reader = OpenPackage(package);
    const std::vector<CellContent> expected = {
        {ContentKind::Number, "2,39", "2.39114"},
        {ContentKind::Number, "2,00005", "2.00005"},
        {ContentKind::Number, "0,001", "0.001"},
        {ContentKind::Number, "0", "0"},
        {ContentKind::Number, "1E+20", "100000000000000000000"},
        {ContentKind::Text, "1,234", ""},
        {ContentKind::Text, "а", ""},
        {ContentKind::Other, "TRUE", ""},
        {ContentKind::Other, "#N/A", ""},
        {ContentKind::Other, reader->CellText(1, 10), ""},
        {ContentKind::Empty, "", ""},
    };
    for (int column = 1; column <= static_cast<int>(expected.size()); ++column) {
        const CellContent cell = reader->Cell(1, column);
        const CellContent& wanted = expected[static_cast<std::size_t>(column - 1)];
        EXPECT_EQ(cell.kind, wanted.kind) << "column " << column;
        EXPECT_EQ(cell.shown, wanted.shown) << "column " << column;
        EXPECT_EQ(cell.shown, reader->CellText(1, column)) << "column " << column;
        EXPECT_EQ(cell.storedValue, wanted.storedValue) << "column " << column;
    }
}

// A numeric cell's text that is no number stays what the file says: a plus
// goes before a number, never before a minus.
TEST_F(XlsxReaderTest, AStoredTextThatIsNoNumberStaysWhatTheFileSays) {
    XlsxPackage package;
    package.sheetsXml = {
        SheetXml("<row r=\"1\"><c r=\"A1\"><v>+-2.5</v></c><c r=\"B1\"><v>+-0</v></c><c r=\"C1\"><v>++1</v></c>"
                 "<c r=\"D1\"><v>-+1</v></c><c r=\"E1\"><v>+2.5</v></c><c r=\"F1\"><v>+.5E1</v></c></row>")};
    const auto reader = OpenPackage(package);
    const std::vector<CellContent> expected = {
        {ContentKind::Text, "+-2.5", ""}, {ContentKind::Text, "+-0", ""},      {ContentKind::Text, "++1", ""},
        {ContentKind::Text, "-+1", ""},   {ContentKind::Number, "2,5", "2.5"}, {ContentKind::Number, "5", "5"},
    };
    for (int column = 1; column <= static_cast<int>(expected.size()); ++column) {
        const CellContent cell = reader->Cell(1, column);
        const CellContent& wanted = expected[static_cast<std::size_t>(column - 1)];
        EXPECT_EQ(cell.kind, wanted.kind) << "column " << column;
        EXPECT_EQ(cell.shown, wanted.shown) << "column " << column;
        EXPECT_EQ(cell.storedValue, wanted.storedValue) << "column " << column;
    }
}

// A numeric area of format "0.00" goes as its value, the check naming both;
// a text "1,234" is 1,234 ha under any settings, the check naming both
// readings where the regional settings read it otherwise.
TEST_F(XlsxReaderTest, AreasGoAsTheCellsHoldThem) {
    {
        XlsxWriter book(PathOf("register.xlsx"));
        for (int row = 1; row <= 2; ++row) {
            book.Text(row, 2, "рілля");
            book.Text(row, 10, "3222255100");
        }
        book.Number(1, 11, 2.39114, book.Format("0.00"));
        book.Text(1, 12, "1000");
        book.Text(2, 11, "1,234");
        book.Number(2, 12, 2500.125, book.Format("0.00"));
        book.Close();
    }
    const auto ukrainian = FiguresOf(*Open("register.xlsx"), kUkrainian);
    EXPECT_EQ(ukrainian.warnings, std::vector<std::string>{"1 10: у клітинці 2,39114, показано 2,39: піде 2,3911"});
    EXPECT_EQ(ukrainian.areas, (std::vector<std::string>{"2.3911", "1.2340"}));

    const auto english = FiguresOf(*OpenNativeWorkbook(PathOf("register.xlsx"), kEnglish), kEnglish);
    EXPECT_EQ(english.warnings,
              (std::vector<std::string>{"1 10: у клітинці 2.39114, показано 2.39: піде 2.3911",
                                        "2 10: число читається двояко: як його пишуть в Україні, це 1.234, за "
                                        "регіональними налаштуваннями — 1234; піде 1.2340"}));
    EXPECT_EQ(english.areas, (std::vector<std::string>{"2.3911", "1.2340"}));
}

TEST_F(XlsxReaderTest, EmptyWorksheetHasRowOneAsItsLastUsedRow) {
    XlsxPackage package;
    package.sheetsXml = {SheetXml("")};
    const auto reader = OpenPackage(package);
    EXPECT_EQ(reader->LastUsedRow(), 1);
    EXPECT_EQ(reader->CellText(1, 1), "");
}

TEST_F(XlsxReaderTest, LastUsedRowCountsEmptyCellsButNotTheStoredDimensionOrBareRows) {
    XlsxPackage package;
    package.sheetsXml = {
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension ref=\"A1:L9000\"/>"
        "<sheetData><row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>рілля</t></is></c></row>"
        "<row r=\"40\"><c r=\"C40\" s=\"0\"/></row><row r=\"70\" ht=\"30\" "
        "customHeight=\"1\"/></sheetData></worksheet>"};
    EXPECT_EQ(OpenPackage(package)->LastUsedRow(), 40);
}

}  // namespace
}  // namespace zvit::workbook
