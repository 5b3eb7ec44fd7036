// Cross-check: every cell of the fixture workbooks as the native reader shows
// it, against LibreOffice's own display text (CSV export "as shown", under
// the Ukrainian locale). Where Excel and LibreOffice are known to differ,
// the native reader follows Excel and the test names Excel's text.
#include "libreoffice.h"
#include "register_rows.h"
#include "sample_workbooks.h"
#include "support/test_folder.h"
#include "workbook/declaration_export.h"
#include "workbook/register_import.h"
#include "workbook/workbook_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace zvit::workbook {
namespace {

const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

using Cell = std::pair<int, int>;  // row, column from 1

// Where Excel and LibreOffice show the same value differently.
struct KnownDifferences {
    std::map<Cell, std::string> excelTexts;  // what Excel shows instead
    // Applied to both texts before they are compared.
    std::function<std::string(std::string)> alike = [](std::string text) { return text; };
};

const KnownDifferences& RegisterDifferences() {
    static const KnownDifferences differences{{
        // General: Excel shows at most 11 characters, LibreOffice all 15 digits.
        {{6, 8}, "0,333333333"},
        // A boolean: Excel shows TRUE, LibreOffice the word of its own locale (ІСТИНА).
        {{7, 5}, "TRUE"},
    }};
    return differences;
}

class OracleTest : public ::testing::Test {
protected:
    // Compares the native reader on `workbook`, under `regional`, with
    // LibreOffice's export of it under `locale`.
    void ExpectSameAsLibreOffice(const std::filesystem::path& workbook,
                                 const KnownDifferences& differences = RegisterDifferences(),
                                 const platform::RegionalSettings& regional = kUkrainian,
                                 const std::string& locale = "uk_UA.UTF-8") {
        const std::filesystem::path output = folder_.Path() / ("csv-" + locale + "-" + workbook.stem().string());
        ASSERT_TRUE(testing::ConvertWithLibreOffice(workbook, testing::kCsvAsShown, output, folder_.Path(), locale));
        // The export of the first sheet is the one file written: "<name>-<sheet>.csv".
        const std::filesystem::directory_iterator files(output);
        ASSERT_TRUE(files != std::filesystem::directory_iterator()) << "no export of " << workbook;
        const auto shown = testing::ReadExportedCells(files->path());

        const auto reader = OpenNativeWorkbook(workbook.string(), regional);
        const int lastRow = std::max<int>(reader->LastUsedRow(), static_cast<int>(shown.size()));
        int compared = 0;
        for (int row = 1; row <= lastRow; ++row) {
            const std::size_t width =
                row <= static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row - 1)].size() : 0;
            for (int column = 1; column <= static_cast<int>(std::max<std::size_t>(width, 16)); ++column) {
                std::string expected =
                    static_cast<std::size_t>(column) <= width
                        ? shown[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]
                        : std::string();
                const auto excel = differences.excelTexts.find({row, column});
                if (excel != differences.excelTexts.end()) expected = excel->second;
                EXPECT_EQ(differences.alike(reader->CellText(row, column)), differences.alike(expected))
                    << workbook.filename() << " under " << locale << ", row " << row << " column " << column;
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

// LibreOffice opens the declaration saved as a workbook and shows every cell
// as the program's reader shows it (which the export's own tests hold to
// the preview): its numbers with the declaration's decimals.
TEST_F(OracleTest, TheExportedDeclarationIsShownAsLibreOfficeShowsIt) {
    const auto demo = folder_.Path() / "demo.xlsx";
    ASSERT_TRUE(bench::WriteDemoRegister(demo.string().c_str()));
    DeclarationRequest request;
    request.options = {false, true, ValuationMode::PlotTotal};
    request.year = "2024";
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    request.edrpou = "32145678";
    const DeclarationPreview preview(ImportRegisterFile(demo.string(), kUkrainian, ReaderChoice::AlwaysNative),
                                     request);
    const auto workbook = folder_.Path() / "declaration.xlsx";
    ExportDeclaration(preview, "ТОВ «Агрофірма Світанок»", workbook.string());
    ExpectSameAsLibreOffice(workbook, KnownDifferences{});
}

TEST_F(OracleTest, DatesOfThe1904SystemAreShownAsLibreOfficeShowsThem) {
    const auto workbook = folder_.Path() / "dates1904.xlsx";
    testing::WriteDates1904(workbook);
    ExpectSameAsLibreOffice(workbook);
}

// The regional settings of the locale, read as the program reads them at start.
platform::RegionalSettings RegionalSettingsOf(const std::string& locale) {
    setenv("LC_ALL", locale.c_str(), 1);
    const platform::RegionalSettings settings = platform::ReadRegionalSettings();
    unsetenv("LC_ALL");
    return settings;
}

// Latin and Cyrillic capitals as small letters.
std::string Lowercased(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto& lead = reinterpret_cast<unsigned char&>(text[i]);
        if (lead < 0x80) {
            lead = static_cast<unsigned char>(std::tolower(lead));
            continue;
        }
        if (i + 1 == text.size()) break;
        auto& next = reinterpret_cast<unsigned char&>(text[++i]);
        if (lead == 0xD0 && next >= 0x80 && next <= 0x8F) {  // Ѐ … Џ, Є, І, Ї among them
            lead = 0xD1;
            next = static_cast<unsigned char>(next + 0x10);
        } else if (lead == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А … П
            next = static_cast<unsigned char>(next + 0x20);
        } else if (lead == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р … Я
            lead = 0xD1;
            next = static_cast<unsigned char>(next - 0x20);
        } else if (lead == 0xD2 && next == 0x90) {  // Ґ
            next = 0x91;
        }
    }
    return text;
}

std::string Replaced(std::string text, std::string_view what, std::string_view by) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += by.size())
        text.replace(at, what.size(), by);
    return text;
}

// The names of LibreOffice's locale data and of the C library's differ in
// the case of their first letters (LibreOffice's "Січень" and "пятница",
// the C library's "січень" and "Пятница") and in the Ukrainian
// abbreviations of April and May (LibreOffice's "квт" and "трв", the C
// library's "кві" and "тра"). In Russian LibreOffice inflects a month also
// where a day follows it ("января 15"), and not its abbreviation after a day
// ("15 май"); Excel names the month by itself there ("Январь 15") and
// inflects both after a day ("15 мая").
KnownDifferences NameDifferences(const std::string& locale, const platform::DateNames& names) {
    KnownDifferences differences;
    differences.alike = [](std::string text) {
        return Replaced(Replaced(Lowercased(std::move(text)), "квт", "кві"), "трв", "тра");
    };
    if (locale.rfind("ru", 0) == 0) {
        for (int month = 0; month < 12; ++month) {
            differences.excelTexts[{2 + month, 10}] = names.months[static_cast<std::size_t>(month)] + " 15";
        }
        differences.excelTexts[{6, 6}] = "15 " + names.shortMonthsAfterDay[4] + " 2021";
    }
    return differences;
}

TEST_F(OracleTest, MonthAndDayNamesAreThoseOfTheRegionalSettings) {
    const auto workbook = folder_.Path() / "names.xlsx";
    testing::WriteMonthAndDayNames(workbook);
    for (const std::string locale : {"uk_UA.UTF-8", "ru_UA.UTF-8"}) {
        const platform::RegionalSettings regional = RegionalSettingsOf(locale);
        ASSERT_NE(regional.dateNames.months[0], "January") << locale << " is not installed (scripts/test installs it)";
        ExpectSameAsLibreOffice(workbook, NameDifferences(locale, regional.dateNames), regional, locale);
    }
}

}  // namespace
}  // namespace zvit::workbook
