#pragma once

// The fixture workbooks that the .xls fixtures in tests/data were converted
// from (tests/data/make-xls-fixtures) and that the cross-check against
// LibreOffice reads: the kinds of cells real land registers hold.

#include "workbook_fixtures.h"

#include <string>
#include <vector>

namespace zvit::testing {

// Long Cyrillic texts, one per row of column N: enough of them that the
// shared strings of an .xls run over several CONTINUE records.
inline std::string LongText(int row) {
    return "Довгий текст рядка " + std::to_string(row) + ": земельна ділянка для ведення господарства";
}
constexpr int kLongTextRows = 300;
constexpr int kLongTextColumn = 14;  // N

inline void WriteSampleRegister(const std::filesystem::path& path) {
    XlsxWriter book(path);
    lxw_format* date = book.Format("dd.mm.yyyy");
    lxw_format* shortDate = book.BuiltInFormat(14);
    lxw_format* monthYear = book.Format("mm.yyyy");
    lxw_format* area = book.Format("0.0000");
    lxw_format* money = book.Format("#,##0.00");
    lxw_format* whole = book.Format("#,##0");
    lxw_format* text = book.Format("@");
    lxw_format* percent = book.Format("0.00%");
    lxw_format* code = book.Format("0000000000");
    lxw_format* signedMoney = book.Format("#,##0.00;[Red]-#,##0.00;\"—\"");

    book.Text(1, 1, "Реєстр земельних ділянок (паї та оренда)");
    const char* heads[] = {"Категорія",       "Договір",          "Дата договору",     "Право власності",
                           "Дата реєстрації", "Номер реєстрації", "Кадастровий номер", "Код регіону",
                           "КОАТУУ",          "Площа, га",        "Оцінка, грн"};
    for (int i = 0; i < 11; ++i) book.Text(2, 2 + i, heads[i]);

    // Row 3: every field as a typical register writes it.
    book.Number(3, 1, 1);
    book.Text(3, 2, "рілля");
    book.Text(3, 3, "ДО-17/2015");
    book.Number(3, 4, 42190, date);  // 2015-07-05
    book.Text(3, 5, "ЯЯ 123456");
    book.Text(3, 6, "07.2015");
    book.Number(3, 7, 123456789);
    book.Text(3, 8, "3222255100:01:001:0001");
    book.Text(3, 9, "05", text);
    book.Number(3, 10, 3222255100);
    book.Number(3, 11, 2.5432, area);
    book.Number(3, 12, 123456.784, money);

    // Row 4: dates of other formats, a code kept as a number with leading zeros.
    book.Text(4, 2, "сіножаті");
    book.Number(4, 3, 301);
    book.Number(4, 4, 43466.5, shortDate);
    book.Number(4, 5, 43466, monthYear);
    book.Text(4, 6, "-");
    book.Number(4, 7, 0);
    book.Number(4, 9, 7, code);
    book.Text(4, 10, "0510100000");
    book.Number(4, 11, 0.5, area);
    book.Number(4, 12, 1234567.891, whole);

    // Row 6 after an empty row: numbers of many formats.
    book.Text(6, 2, "пасовища");
    book.Number(6, 3, -1234.5, signedMoney);
    book.Number(6, 4, 0, signedMoney);
    book.Number(6, 5, 0.0525, percent);
    book.Number(6, 6, 1234.5);
    book.Number(6, 7, 0.1 + 0.2);
    book.Number(6, 8, 1.0 / 3);
    book.Number(6, 9, -42);
    book.Number(6, 10, 12345.6789, book.Format("0.00E+00"));
    book.Number(6, 11, 0.25, book.Format("# ?/?"));
    book.Number(6, 12, 1234.5, book.Format("0.0 \"га\""));

    // Row 7: formulas with their cached results, a boolean, text of digits.
    book.Text(7, 2, "багаторічні насадження");
    worksheet_write_formula_num(book.Sheet(), 6, 2, "=K3*2", area, 5.0864);
    worksheet_write_formula_str(book.Sheet(), 6, 3, "=\"№\"&C4", nullptr, "№301");
    worksheet_write_boolean(book.Sheet(), 6, 4, 1, nullptr);
    book.Text(7, 6, "00123");
    book.Number(7, 7, 45000.75, book.Format("dd.mm.yyyy hh:mm"));
    book.Number(7, 8, 0.5625, book.Format("h:mm"));
    book.Number(7, 9, 32);
    book.Text(7, 10, "6310136600");
    book.Number(7, 11, 12.3, book.Format("0.00"));
    book.Number(7, 12, 98765.4321, book.Format("#,##0.000"));

    // Row 9: the last category, with an empty valuation.
    book.Text(9, 2, "землі водного фонду");
    book.Number(9, 10, 1210100000);
    book.Number(9, 11, 1.75, area);

    for (int row = 1; row <= kLongTextRows; ++row) book.Text(row, kLongTextColumn, LongText(row));

    book.Text(310, 2, "Разом");
    book.Blank(400, 5, money);  // formatted, empty: the last used row
    book.AddSheet();
    book.Text(1, 2, "рілля");  // the second sheet is never read
    book.Text(1, 10, "1234567890");
    book.Close();
}

// A workbook of the 1904 date system.
inline void WriteDates1904(const std::filesystem::path& path) {
    XlsxPackage package;
    package.workbookProperties = "<workbookPr date1904=\"1\"/>";
    package.stylesXml =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>";
    package.sheetsXml = {SheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>42920</v></c><c r=\"B1\"><v>1.5</v></c></row>")};
    WriteZip(path, package.Parts());
}

// Every month and every day of the week under the formats that name them:
// row 1 heads, then one row per month (the 15th, days of every weekday),
// then the seven days of a week.
inline void WriteMonthAndDayNames(const std::filesystem::path& path) {
    XlsxWriter book(path);
    const char* codes[] = {"mmm",         "mmmm", "mmmmm", "mmm yyyy",     "d mmmm yyyy",
                           "dd mmm yyyy", "ddd",  "dddd",  "dddd, d mmmm", "mmmm d"};
    std::vector<lxw_format*> formats;
    for (int column = 1; column <= 10; ++column) {
        book.Text(1, column, codes[column - 1]);
        formats.push_back(book.Format(codes[column - 1]));
    }
    const double january15 = 44211;  // 2021-01-15, a Friday
    const int monthStarts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    for (int month = 0; month < 12; ++month) {
        for (int column = 1; column <= 10; ++column) {
            book.Number(2 + month, column, january15 + monthStarts[month],
                        formats[static_cast<std::size_t>(column - 1)]);
        }
    }
    for (int day = 0; day < 7; ++day) {
        for (int column = 7; column <= 9; ++column) {
            book.Number(14 + day, column, january15 + day, formats[static_cast<std::size_t>(column - 1)]);
        }
    }
    book.Close();
}

}  // namespace zvit::testing
