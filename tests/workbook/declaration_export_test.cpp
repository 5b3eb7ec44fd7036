// The declaration saved as a workbook, read back by the program's own reader.
#include "workbook/declaration_export.h"

#include "core/declaration_script.h"
#include "core/errors.h"
#include "platform/regional_settings.h"
#include "register_rows.h"
#include "support/c_library_locale.h"
#include "support/test_folder.h"
#include "workbook/register_import.h"
#include "workbook/workbook_reader.h"
#include "workbook/xml_parser.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace zvit::workbook {
namespace {

const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

using Cells = std::vector<std::vector<std::string>>;

// Every cell of the first sheet's first columns as the native reader shows them.
Cells ShownCells(const std::filesystem::path& path) {
    constexpr int kColumns = 14;
    const auto reader = OpenNativeWorkbook(path.string(), kUkrainian);
    Cells cells;
    for (int row = 1; row <= reader->LastUsedRow(); ++row) {
        std::vector<std::string> shown;
        for (int column = 1; column <= kColumns; ++column) shown.push_back(reader->CellText(row, column));
        while (!shown.empty() && shown.back().empty()) shown.pop_back();
        cells.push_back(shown);
    }
    return cells;
}

// The rows under the title: the head row, then the table's rows up to the empty row that ends them.
Cells Section(const Cells& cells, const std::string& title) {
    auto row = std::find_if(cells.begin(), cells.end(),
                            [&](const std::vector<std::string>& r) { return !r.empty() && r[0] == title; });
    EXPECT_NE(row, cells.end()) << "no section " << title;
    Cells section;
    if (row == cells.end()) return section;
    for (++row; row != cells.end() && !row->empty(); ++row) section.push_back(*row);
    return section;
}

TZvit Plot(std::array<std::string, 10> fields) {
    TZvit plot;
    plot.Field(kCategoryText) = "рілля";
    std::move(fields.begin(), fields.end(), plot.fields.begin() + 1);
    return plot;
}

DeclarationRequest Request(DeclarationOptions options) {
    DeclarationRequest request;
    request.options = options;
    request.year = "2024";
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    request.edrpou = "32145678";
    return request;
}

constexpr DeclarationOptions kPerPlotClarifying{false, true, ValuationMode::PlotTotal};

class DeclarationExportTest : public ::testing::Test {
protected:
    std::filesystem::path Export(const LandRegister& plots, const DeclarationRequest& request,
                                 const std::string& name = "Декларація.xlsx",
                                 std::uint32_t rowsPerSheet = kExcelSheetRows) {
        const DeclarationPreview preview(plots, request);
        ExportDeclaration(preview, "ТОВ «Агрофірма Світанок»", folder_.Dir() + name, rowsPerSheet);
        return folder_.Path() / std::filesystem::u8path(name);
    }

    zvit::testing::TestFolder folder_;
};

TEST_F(DeclarationExportTest, HoldsTheChoiceTheTablesAndTheTotalsWithTheDeclarationsDecimals) {
    LandRegister plots;
    plots[0] = {Plot({"ДО-1", "03.2019", "ЯЯ 1", "15.07.2015", "77", "3222255100:01:001:0001", "05", "3222255100",
                      "1,5", "3000,30"})};
    const Cells cells = ShownCells(Export(plots, Request(kPerPlotClarifying)));

    EXPECT_EQ(cells[0], std::vector<std::string>{"Декларація платника єдиного податку четвертої групи"});
    EXPECT_EQ(cells[1], (std::vector<std::string>{"Фірма", "ТОВ «Агрофірма Світанок»"}));
    EXPECT_EQ(cells[2], (std::vector<std::string>{"ЄДРПОУ", "32145678"}));
    EXPECT_EQ(cells[3], (std::vector<std::string>{"Звітний рік", "2024"}));
    EXPECT_EQ(cells[4], (std::vector<std::string>{"Згортати паї в декларації", "ні"}));
    EXPECT_EQ(cells[5], (std::vector<std::string>{"Грошова оцінка", "Загальна сума"}));
    EXPECT_EQ(cells[6], (std::vector<std::string>{"Уточнююча", "так"}));
    EXPECT_EQ(Section(cells, "Ставки податку, %"), (Cells{{"Рілля", "0,95"},
                                                          {"Сіножаті", "1,00"},
                                                          {"Пасовища", "0,30"},
                                                          {"Багаторічні насадження", "0,50"},
                                                          {"Землі водного фонду", "0,01"}}));

    // 1,5 ha at 2000,20 a unit and 0,95 %: 28,50 a year, 10 % in each of the first quarters, 50 and 30 % after.
    EXPECT_EQ(Section(cells, "Декларація — Рілля"),
              (Cells{{"№ з/п", "Площа земельної ділянки", "Грошова оцінка одиниці площі", "Ставка податку",
                      "Сума податку за рік", "I квартал", "II квартал", "III квартал", "IV квартал"},
                     {"1", "1,5000", "2000,20", "0,95", "28,50", "2,85", "2,85", "14,25", "8,55"}}));
    EXPECT_EQ(
        Section(cells, "Додаток — Рілля"),
        (Cells{{"Категорія земельних ділянок", "номер документа", "дата укладання (дд.мм.рррр)",
                "право власності (серія та номер документа)", "Державна реєстрація (дд.мм.рррр)",
                "Державна реєстрація, номер", "Кадастровий номер земельної ділянки (у разі наявності)", "код регіону",
                "код за КАТОТТГ (КОАТУУ)", "Площа земельної ділянки", "Грошова оцінка одиниці площі"},
               {"рілля", "ДО-1", "03.2019", "ЯЯ 1", "15.07.2015", "77", "3222255100:01:001:0001", "05", "3222255100",
                "1,5000", "2000,20"}}));
    EXPECT_EQ(Section(cells, "Декларація — Сіножаті").size(), 1u) << "an empty category keeps its head";
    EXPECT_EQ(Section(cells, "Податок, усього"), (Cells{{"1 квартал", "2,85"},
                                                        {"2 квартал", "2,85"},
                                                        {"3 квартал", "14,25"},
                                                        {"4 квартал", "8,55"},
                                                        {"річна", "28,50"}}));
}

// "1234,50": the figure to the decimals, with the decimal comma the reader shows.
std::string Shown(Decimal number, int decimals) { return number.RoundedTo(decimals)->Text(decimals, ','); }

// What a column of the preview's row shows in the workbook: a plain number
// with the column's decimals, any other value as it stands.
std::string ExpectedCell(const TableField& field, const ShownColumn& column) {
    if (!field.filled) return "";
    const std::optional<Decimal> number = PlainNumber(field.value);
    return column.decimals && number ? Shown(*number, *column.decimals) : field.value;
}

template <typename MakeRow>
Cells ExpectedSection(const std::vector<ShownColumn>& columns, std::size_t count, MakeRow makeRow) {
    Cells expected(1);
    for (const ShownColumn& column : columns) expected[0].push_back(column.head);
    TableRow row;
    for (std::size_t i = 1; i <= count; ++i) {
        makeRow(i, row);
        std::vector<std::string> cells;
        for (const ShownColumn& column : columns) cells.push_back(ExpectedCell(row[column.column], column));
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        expected.push_back(cells);
    }
    return expected;
}

TEST_F(DeclarationExportTest, ReadBackItGivesThePreviewsRowsAndTotalsInEveryMode) {
    const std::string demo = folder_.Dir() + "demo.xlsx";
    ASSERT_TRUE(bench::WriteDemoRegister(demo.c_str()));
    const LandRegister plots = ImportRegisterFile(demo, kUkrainian, ReaderChoice::AlwaysNative);
    for (const DeclarationOptions options :
         {DeclarationOptions{}, DeclarationOptions{false, false, ValuationMode::PlotTotal}, kPerPlotClarifying}) {
        SCOPED_TRACE("grouped " + std::to_string(options.grouped) + ", clarifying " +
                     std::to_string(options.clarifying));
        const DeclarationRequest request = Request(options);
        const DeclarationPreview preview(plots, request);
        const Cells cells = ShownCells(Export(plots, request));
        const DeclarationTables& tables = preview.Tables();
        for (const LandCategory& category : kLandCategories) {
            EXPECT_EQ(
                Section(cells, std::string("Декларація — ") + category.caption),
                ExpectedSection(LandTableColumns(category, request), tables.LandTableRowCount(category),
                                [&](std::size_t i, TableRow& row) { tables.MakeLandTableRow(category, i, row); }));
            EXPECT_EQ(Section(cells, std::string("Додаток — ") + category.caption),
                      ExpectedSection(AppendixColumns(), tables.AppendixRowCount(category),
                                      [&](std::size_t i, TableRow& row) { tables.MakeAppendixRow(category, i, row); }));
        }
        // Each category's area, in every shape: the sum of its appendix rows.
        Cells areas;
        for (const LandCategory& category : kLandCategories) {
            Decimal area;
            TableRow row;
            for (std::size_t i = 1; i <= tables.AppendixRowCount(category); ++i) {
                tables.MakeAppendixRow(category, i, row);
                area = *Add(area, *PlainNumber(row[TableColumn::A11].value));
            }
            areas.push_back({category.caption, Shown(area, kAreaDecimals)});
        }
        EXPECT_EQ(Section(cells, "Площа, усього, га"), areas);
        Cells totals;
        const std::array<Decimal, 5> values = TotalsInOrder(preview.Totals());
        for (std::size_t i = 0; i < values.size(); ++i) totals.push_back({kTotalsCaptions[i], Shown(values[i], 2)});
        if (!ComputesTaxAmounts(options)) totals = {{"Суми податку обчислить M.E.Doc."}};
        EXPECT_EQ(Section(cells, "Податок, усього"), totals);
    }
}

TEST_F(DeclarationExportTest, WhatNoCellHoldsAsANumberStaysText) {
    LandRegister plots;
    const std::string longText = std::string(40000, 'a');
    plots[0] = {Plot({longText, "03.2019", "ЯЯ 1", "", "77", "", "05", "3222255100", "1", "1000"})};
    DeclarationRequest request = Request({false, false, ValuationMode::PerUnitArea});
    request.rates[1] = "abc";  // no plots, so never transferred
    const Cells cells = ShownCells(Export(plots, request));
    const Cells appendix = Section(cells, "Додаток — Рілля");
    ASSERT_EQ(appendix.size(), 2u);
    EXPECT_EQ(appendix[1][1], std::string(32767, 'a')) << "a cell holds 32767 characters";
    EXPECT_EQ(appendix[1][9], "1,0000");
    EXPECT_EQ(Section(cells, "Ставки податку, %")[1], (std::vector<std::string>{"Сіножаті", "abc"}));
}

// The part of the workbook at path that holds its `number`th worksheet, as
// written; empty when there is none.
std::string WorksheetXml(const std::filesystem::path& path, int number = 1) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return "no archive";
    std::string xml;
    const std::string name = "xl/worksheets/sheet" + std::to_string(number) + ".xml";
    if (zip_file_t* part = zip_fopen(archive, name.c_str(), 0)) {
        char buffer[1 << 14];
        for (zip_int64_t read; (read = zip_fread(part, buffer, sizeof buffer)) > 0;) {
            xml.append(buffer, static_cast<std::size_t>(read));
        }
        zip_fclose(part);
    }
    zip_close(archive);
    return xml;
}

// The window program runs under the user's locale, with which the C
// library writes "0,95": the worksheet is the same byte for byte.
TEST_F(DeclarationExportTest, TheWorksheetDoesNotFollowTheCLibrarysLocale) {
    LandRegister plots;
    plots[4] = {Plot({"ДО-1", "03.2019", "ЯЯ 1", "15.07.2015", "77", "3222255100:01:001:0001", "05", "3222255100",
                      "2,3911", "25137,30"})};
    DeclarationRequest request = Request(kPerPlotClarifying);
    request.rates[4] = "2,43";
    const std::string classic = WorksheetXml(Export(plots, request, "c.xlsx"));
    EXPECT_NE(classic.find("<v>2.43</v>"), std::string::npos) << classic;
    EXPECT_NE(classic.find("<v>2.3911</v>"), std::string::npos) << classic;
    int made = 0;
    zvit::testing::ExpectTheSameUnderDecimalCommaLocales(
        classic, [&] { return WorksheetXml(Export(plots, request, std::to_string(++made) + ".xlsx")); });
}

// What the preview's rows hold, as they go into M.E.Doc: "category/table/row column=value" of every field filled.
std::vector<std::string> SentFields(const DeclarationPreview& preview) {
    std::vector<std::string> fields;
    const DeclarationTables& tables = preview.Tables();
    TableRow row;
    const auto add = [&](const LandCategory& category, const char* table, std::size_t i) {
        for (std::size_t c = 0; c < kTableColumnCount; ++c) {
            const TableField& field = row[static_cast<TableColumn>(c)];
            if (!field.filled) continue;
            fields.push_back(std::string(category.text) + "/" + table + "/" + std::to_string(i) + " " +
                             std::string(TableColumnName(static_cast<TableColumn>(c))) + "=" + field.value);
        }
    };
    for (const LandCategory& category : kLandCategories) {
        for (std::size_t i = 1; i <= tables.LandTableRowCount(category); ++i) {
            tables.MakeLandTableRow(category, i, row);
            add(category, "декларація", i);
        }
        for (std::size_t i = 1; i <= tables.AppendixRowCount(category); ++i) {
            tables.MakeAppendixRow(category, i, row);
            add(category, "додаток", i);
        }
    }
    return fields;
}

// The demo register as a spreadsheet shows it under English, Ukrainian and
// Russian regional settings ("122,572.99", "122 572,99") gives the same
// declaration: the preview's rows, the worksheet and the script.
TEST_F(DeclarationExportTest, TheSameRegisterUnderAnyRegionalSettingsGivesTheSameDeclaration) {
    const std::string demo = folder_.Dir() + "demo.xlsx";
    ASSERT_TRUE(bench::WriteDemoRegister(demo.c_str()));
    const char* const locales[] = {"uk_UA.UTF-8", "C.UTF-8", "ru_UA.UTF-8"};
    for (const DeclarationOptions options :
         {DeclarationOptions{}, DeclarationOptions{true, false, ValuationMode::PerUnitArea},
          DeclarationOptions{false, false, ValuationMode::PlotTotal},
          DeclarationOptions{false, true, ValuationMode::PerUnitArea}}) {
        SCOPED_TRACE("grouped " + std::to_string(options.grouped) + ", clarifying " +
                     std::to_string(options.clarifying) + ", per unit " +
                     std::to_string(options.valuation == ValuationMode::PerUnitArea));
        std::vector<std::string> ukrainianFields;
        std::string ukrainianSheet;
        std::string ukrainianScript;
        for (const char* locale : locales) {
            setenv("LC_ALL", locale, 1);
            const platform::RegionalSettings regional = platform::ReadRegionalSettings();
            unsetenv("LC_ALL");
            LandRegister plots = ImportRegisterFile(demo, regional, ReaderChoice::AlwaysNative);
            DeclarationRequest request = Request(options);
            request.decimalSeparator = regional.decimalSeparator;
            request.groupSeparator = regional.groupSeparator;
            request.shortDateFormat = regional.shortDateFormat;
            request.rates = RateTextsOf(LegalGeneralRates(), regional.decimalSeparator);
            request.newGuid = [] { return std::string("6B29FC40-CA47-1067-B31D-00DD010662DA"); };

            const DeclarationPreview preview(plots, request);
            const std::vector<std::string> fields = SentFields(preview);
            const std::string sheet = WorksheetXml(Export(plots, request, std::string(locale) + ".xlsx"));
            ScriptLines script;
            WriteDeclarationScript(plots, ReadDeclarationFigures(plots, request), request, script);
            if (ukrainianFields.empty()) {
                ukrainianFields = fields;
                ukrainianSheet = sheet;
                ukrainianScript = std::string(script.Text());
                EXPECT_EQ(regional.decimalSeparator, ',');
                continue;
            }
            EXPECT_EQ(fields, ukrainianFields) << locale;
            EXPECT_EQ(sheet, ukrainianSheet) << locale;
            EXPECT_EQ(std::string(script.Text()), ukrainianScript) << locale;
        }
    }
}

// A worksheet's rows as written, each cell as its column and its value
// ("B=1.5"); and the number of the last row.
class WrittenRows : public XmlHandler {
public:
    Cells rows;
    int lastRow = 0;

    void StartElement(std::string_view name, XmlAttributes attributes) override {
        if (name == "row") {
            rows.emplace_back();
            lastRow = std::stoi(std::string(AttributeValue(attributes, "r")));
        } else if (name == "c") {
            const std::string_view cell = AttributeValue(attributes, "r");
            rows.back().push_back(std::string(cell.substr(0, cell.find_first_of("0123456789"))) + "=");
        }
        inValue_ = name == "v" || name == "t";
    }
    void EndElement(std::string_view) override { inValue_ = false; }
    void Characters(std::string_view text) override {
        if (inValue_) rows.back().back() += text;
    }

private:
    bool inValue_ = false;
};

WrittenRows RowsOf(const std::string& xml) {
    WrittenRows rows;
    XmlParser parser(rows);
    const std::span<char> room = parser.Room();
    EXPECT_GE(room.size(), xml.size());
    std::copy(xml.begin(), xml.end(), room.begin());
    parser.Filled(xml.size());
    parser.Finish();
    return rows;
}

bool IsTableTitle(const std::vector<std::string>& row) {
    return row.size() == 1 && (row[0].starts_with("A=Декларація —") || row[0].starts_with("A=Додаток —"));
}

// The declaration of 13 plots in every category, one per row, on sheets of
// 3 to 12 rows: its rows are those of one sheet, in order; a table that
// goes on over a sheet is headed there again; a table's title and head never
// end a sheet.
TEST_F(DeclarationExportTest, ALongDeclarationGoesOnOverFurtherSheetsItsTablesHeadedAgain) {
    LandRegister plots;
    for (int i = 1; i <= 13; ++i) {
        plots[i % 5].push_back(Plot({"ДО-" + std::to_string(i), "03.2019", "ЯЯ 1", "", "77", "", "05", "3222255100",
                                     std::to_string(i) + ",5", "1000"}));
    }
    const DeclarationRequest request = Request(kPerPlotClarifying);
    const std::filesystem::path onOneSheet = Export(plots, request, "whole.xlsx");
    ASSERT_TRUE(WorksheetXml(onOneSheet, 2).empty());
    const Cells whole = RowsOf(WorksheetXml(onOneSheet)).rows;

    // Of each row of a table, where its title stands (0 for the others: row 0 is the declaration's title).
    std::vector<std::size_t> titleOf(whole.size());
    Cells headings;
    for (std::size_t i = 0, title = 0; i < whole.size(); ++i) {
        if (IsTableTitle(whole[i])) {
            title = i;
            headings.insert(headings.end(), {whole[i], whole[i + 1]});
            ++i;
        } else if (whole[i] == std::vector<std::string>{"A=Площа, усього, га"}) {
            title = 0;  // the tables have ended
        } else {
            titleOf[i] = title;
        }
    }
    ASSERT_EQ(headings.size(), 20u);
    ASSERT_EQ(std::count_if(titleOf.begin(), titleOf.end(), [](std::size_t t) { return t != 0; }), 26);

    for (std::uint32_t rowsPerSheet = kFewestSheetRows; rowsPerSheet <= 12; ++rowsPerSheet) {
        SCOPED_TRACE(std::to_string(rowsPerSheet) + " rows a sheet");
        const std::filesystem::path laidOut =
            Export(plots, request, std::to_string(rowsPerSheet) + ".xlsx", rowsPerSheet);
        Cells joined;
        int sheets = 0;
        for (std::string xml; !(xml = WorksheetXml(laidOut, sheets + 1)).empty();) {
            ++sheets;
            const WrittenRows sheet = RowsOf(xml);
            ASSERT_FALSE(sheet.rows.empty()) << "sheet " << sheets;
            EXPECT_LE(sheet.lastRow, static_cast<int>(rowsPerSheet)) << "sheet " << sheets;
            auto row = sheet.rows.begin();
            const std::size_t title = joined.size() < whole.size() ? titleOf[joined.size()] : 0;
            if (sheets > 1 && title != 0) {
                ASSERT_GE(sheet.rows.size(), 3u) << "sheet " << sheets;
                EXPECT_EQ(row[0], std::vector<std::string>{whole[title][0] + " (продовження)"}) << "sheet " << sheets;
                EXPECT_EQ(row[1], whole[title + 1]) << "sheet " << sheets;
                row += 2;
            }
            joined.insert(joined.end(), row, sheet.rows.end());
            EXPECT_EQ(std::find(headings.begin(), headings.end(), sheet.rows.back()), headings.end())
                << "a table's title or head ends sheet " << sheets;
        }
        EXPECT_GT(sheets, static_cast<int>(whole.size() / rowsPerSheet));
        EXPECT_EQ(joined, whole);
    }
}

TEST_F(DeclarationExportTest, ReplacesAnOlderFileAndLeavesNothingElse) {
    LandRegister plots;
    plots[1] = {Plot({"ДО-1", "03.2019", "ЯЯ 1", "", "77", "", "05", "3222255100", "2", "1000"})};
    folder_.Write("Декларація.xlsx", "an older file");
    const auto path = Export(plots, Request({}));
    EXPECT_EQ(ShownCells(path)[3], (std::vector<std::string>{"Звітний рік", "2024"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(DeclarationExportTest, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    LandRegister plots;
    plots[1] = {Plot({"ДО-1", "03.2019", "ЯЯ 1", "", "77", "", "05", "3222255100", "2", "1000"})};
    const DeclarationPreview preview(plots, Request({}));
    std::filesystem::create_directory(folder_.Path() / "a folder");
    const std::pair<std::string, std::string> cases[] = {
        {folder_.Dir() + "no such folder/Декларація.xlsx", "у цій папці не можна створити файл"},
        {folder_.Dir() + "a folder", "на цьому місці папка"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            ExportDeclaration(preview, "Світанок", path);
            ADD_FAILURE() << "written to " << path;
        } catch (const UserError& error) {
            const std::string text = error.what();
            EXPECT_EQ(text.rfind("Не вдалося зберегти книгу «" + path + "»: " + reason, 0), 0u) << text;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "a folder"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "no temporary file left";
}

}  // namespace
}  // namespace zvit::workbook
