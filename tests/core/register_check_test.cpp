#include "core/register_check.h"

#include "core/declaration_figures.h"
#include "core/declaration_preview.h"
#include "core/errors.h"
#include "core/form_codes.h"
#include "support/declaration_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zvit {
namespace {

TZvit Plot(const std::string& cadastralNumber, const std::string& area = "1,5", const std::string& valuation = "1000") {
    TZvit plot;
    plot.Field(kCategoryText) = "рілля";
    plot.Field(kUseDocument) = "ДО-1";
    plot.Field(kContractDate) = "03.2019";
    plot.Field(kOwnershipDocument) = "ЯЯ 1";
    plot.Field(kRegistrationDate) = "15.07.2015";
    plot.Field(kRegistrationNumber) = "77";
    plot.Field(kCadastralNumber) = cadastralNumber;
    plot.Field(kRegionCode) = "05";
    plot.Field(kKoatuuCode) = "3222255100";
    plot.Field(kArea) = area;
    plot.Field(kValuation) = valuation;
    return plot;
}

DeclarationRequest Request(DeclarationOptions options = {}) {
    DeclarationRequest request;
    request.options = options;
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    return request;
}

constexpr DeclarationOptions kGroupedUnitValuation{true, false, ValuationMode::PerUnitArea};
constexpr DeclarationOptions kPerPlotUnitValuation{false, false, ValuationMode::PerUnitArea};
constexpr DeclarationOptions kPerPlotClarifying{false, true, ValuationMode::PlotTotal};

// "k/row field: message" of each finding, "!" before a problem's.
std::vector<std::string> Described(const std::vector<RegisterFinding>& findings) {
    std::vector<std::string> described;
    for (const RegisterFinding& f : findings) {
        described.push_back((f.severity == FindingSeverity::Problem ? "!" : "") + std::to_string(f.category) + "/" +
                            std::to_string(f.row) + " " + std::to_string(f.field) + ": " + f.message);
    }
    return described;
}

// What the appendix of the arable land sends in a column, plot by plot.
std::vector<std::string> AppendixValues(const DeclarationPreview& preview, TableColumn column) {
    std::vector<std::string> sent;
    TableRow row;
    for (std::size_t i = 1; i <= preview.Tables().AppendixRowCount(kLandCategories[0]); ++i) {
        preview.Tables().MakeAppendixRow(kLandCategories[0], i, row);
        sent.push_back(ShownValue(row[column], ','));
    }
    return sent;
}

TEST(FieldWarning, TheRulesOfEachField) {
    struct Case {
        int field;
        const char* text;
        bool warned;
        int category = 1;
    };
    const Case cases[] = {
        // A plot's own rate: one the Tax Code has for its category (art. 293.9), or a warning.
        {kPlotRate, "", false},
        {kPlotRate, "0,57", false},  // arable land in a mountain zone or on Polissya
        {kPlotRate, "6,33", false},  // closed ground
        {kPlotRate, "0,19", true},   // perennial plantings' lower rate
        {kPlotRate, "0,19", false, 4},
        {kPlotRate, "0,95", true, 4},
        {kPlotRate, "0,57", true, 5},  // water-fund lands have one rate
        {kPlotRate, "2,43", false, 5},
        {kPlotRate, "ставка", false},  // no number: a problem, not a warning
        // Cadastral number: 10:2:3:4 digits, blanks around it dropped as the appendix drops them; none is allowed.
        {kCadastralNumber, "3222255100:01:001:0001", false},
        {kCadastralNumber, " 3222255100:01:001:0001\t", false},
        {kCadastralNumber, "", false},
        {kCadastralNumber, "-", false},
        {kCadastralNumber, " ── ", false},
        {kCadastralNumber, "32222551", true},
        {kCadastralNumber, "3222255100:01:001:001", true},
        {kCadastralNumber, "322225510:01:001:0001", true},
        {kCadastralNumber, "3222255100:01:001:00010", true},
        {kCadastralNumber, "3222255100-01-001-0001", true},
        {kCadastralNumber, "3222255100:0I:001:0001", true},
        {kCadastralNumber, "3222255100:01:001:0001:1", true},
        {kCadastralNumber, "3222255100 :01:001:0001", true},
        // Region code: two digits exactly.
        {kRegionCode, "05", false},
        {kRegionCode, "5", true},
        {kRegionCode, "005", true},
        {kRegionCode, " 05", true},
        {kRegionCode, "", true},
        {kRegionCode, "-", true},
        {kRegionCode, "О5", true},  // a Cyrillic О for the zero
        // Local government: KOATUU's 10 digits or КАТОТТГ's UA and 17 digits.
        {kKoatuuCode, "3222255100", false},
        {kKoatuuCode, "0510100000", false},
        {kKoatuuCode, "UA32020050010088451", false},
        {kKoatuuCode, "322225510", true},
        {kKoatuuCode, "32222551000", true},
        {kKoatuuCode, "3222255100 ", true},
        {kKoatuuCode, "UA3202005001008845", true},
        {kKoatuuCode, "UA320200500100884512", true},
        {kKoatuuCode, "ua32020050010088451", true},
        {kKoatuuCode, "УА32020050010088451", true},  // УА in Cyrillic letters
        {kKoatuuCode, "32020050010088451", true},
        // Area: a number other than 0; a text that is no number is a problem instead.
        {kArea, "2,5432", false},
        {kArea, "2.5", false},
        {kArea, "0,0001", false},
        {kArea, "1 234,5", false},
        {kArea, "0", true},
        {kArea, "0,0000", true},
        {kArea, "-0", true},
        {kArea, "", true},
        {kArea, "-", true},
        {kArea, "2,5 га", false},
        {kArea, "abc", false},
        // Valuation: empty or a dash counts as 0.
        {kValuation, "123456,78", false},
        {kValuation, "0", false},
        {kValuation, "", true},
        {kValuation, "  ", true},
        {kValuation, "-", true},
        {kValuation, " - ", true},
        {kValuation, "──", true},
        // Dates of a contract and of a registration: mm.yyyy, or a whole date; none at all is allowed.
        {kContractDate, "07.2015", false},
        {kContractDate, "12.2015", false},
        {kContractDate, "15.07.2015", false},
        {kContractDate, "29.02.2020", false},
        {kContractDate, "", false},
        {kContractDate, "-", false},
        {kContractDate, "13.2015", true},
        {kContractDate, "00.2015", true},
        {kContractDate, "7.2015", true},
        {kContractDate, "07.15", true},
        {kContractDate, "07/2015", true},
        {kContractDate, "5.07.2021", false},  // goes as 05.07.2021
        {kContractDate, "29.02.2019", true},
        {kContractDate, "31.04.2020", true},
        {kContractDate, "2015-07-15", true},
        {kContractDate, " 07.2015", true},
        // The registration date reaches the appendix only as a whole date.
        {kRegistrationDate, "15.07.2015", false},
        {kRegistrationDate, " 15.07.2015 ", false},
        {kRegistrationDate, "", false},
        {kRegistrationDate, "-", false},
        {kRegistrationDate, "07.2015", true},
        {kRegistrationDate, "03.2020", true},
        {kRegistrationDate, "32.07.2015", true},
        {kRegistrationDate, "липень 2015", true},
        // The other fields have no rule.
        {kUseDocument, "", false},
        {kOwnershipDocument, "", false},
        {kRegistrationNumber, "abc", false},
        {kCategoryText, "", false},
    };
    for (const Case& c : cases) {
        const LandCategory& category = kLandCategories[static_cast<std::size_t>(c.category - 1)];
        EXPECT_EQ(FieldWarning(category, c.field, {c.text, ""}, Request()).has_value(), c.warned)
            << "field " << c.field << " «" << c.text << "»";
    }
}

TEST(RegisterCheck, ACadastralNumberOnTwoPlotsIsNamedOnBoth) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001"), Plot(""), Plot("3222255100:01:001:0002"), Plot("-")};
    plots[2] = {Plot("3222255100:01:001:0003"), Plot(" 3222255100:01:001:0001 "), Plot(""), Plot("-")};
    EXPECT_EQ(Described(CheckRegister(plots, Request())),
              (std::vector<std::string>{
                  "1/1 7: цей кадастровий номер має й інша ділянка: Пасовища, рядок 2",
                  "3/2 7: цей кадастровий номер має й інша ділянка: Рілля, рядок 1",
              }));
}

TEST(RegisterCheck, ANumberOnManyPlotsNamesSomeOfTheOthersAndCountsTheRest) {
    LandRegister plots;
    for (int i = 0; i < 5; ++i) plots[1].push_back(Plot("3222255100:01:001:0001"));
    const auto findings = CheckRegister(plots, Request());
    ASSERT_EQ(findings.size(), 5u);
    EXPECT_EQ(findings[0].message,
              "цей кадастровий номер мають й інші ділянки: Сіножаті, рядок 2; Сіножаті, рядок 3; Сіножаті, рядок 4 "
              "і ще 1");
    EXPECT_EQ(findings[4].message,
              "цей кадастровий номер мають й інші ділянки: Сіножаті, рядок 1; Сіножаті, рядок 2; Сіножаті, рядок 3 "
              "і ще 1");
}

TEST(RegisterCheck, AFindingNamesItsPlaceColumnAndText) {
    LandRegister plots;
    plots[3] = {Plot("3222255100:01:001:0001"), Plot("3222255100:01:001:0002")};
    plots[3][1].Field(kRegionCode) = "5";
    const auto findings = CheckRegister(plots, Request());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].severity, FindingSeverity::Warning);
    EXPECT_EQ(findings[0].category, 4);
    EXPECT_EQ(findings[0].row, 2);
    EXPECT_EQ(findings[0].field, kRegionCode);
    EXPECT_EQ(findings[0].column, "код регіону");
    EXPECT_EQ(findings[0].text, "5");
    EXPECT_FALSE(StopsTransfer(findings));
}

// A plot read from a worksheet is named by its cell too, wherever the check
// names it: its own finding, a problem's line and another plot's warning. A
// plot made otherwise has no cell, and the category's rate none either.
TEST(RegisterCheck, APlotReadFromAWorksheetIsNamedByItsCell) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001", "два"), Plot("3222255100:01:001:0009")};
    plots[0][0].sheetRow = 7;
    plots[2] = {Plot("3222255100:01:001:0001")};
    plots[2][0].sheetRow = 12;
    DeclarationRequest request = Request();
    request.rates[0] = "x";
    const auto findings = CheckRegister(plots, request);
    std::vector<std::string> cells;
    for (const RegisterFinding& f : findings) cells.push_back(std::to_string(f.row) + ":" + f.cell);
    EXPECT_EQ(cells, (std::vector<std::string>{"0:", "1:H7", "1:K7", "1:H12"}));
    EXPECT_EQ(findings[1].message, "цей кадастровий номер має й інша ділянка: Пасовища, рядок 1 (H12)");

    try {
        ReadDeclarationFigures(plots, request);
        FAIL() << "the area and the rate are no numbers";
    } catch (const DeclarationProblems& problems) {
        const std::string text = problems.what();
        EXPECT_NE(text.find("\nРілля, «Ставка податку»: «x»"), std::string::npos) << text;
        EXPECT_NE(text.find("\nРілля, рядок 1, клітинка K7, «Площа земельної ділянки»: «два» — "), std::string::npos)
            << text;
    }
    plots[0][0].sheetRow = 0;
    EXPECT_EQ(CheckRegister(plots, request)[2].cell, "");
}

// The problems are exactly what the transfer refuses, in every mode, and the
// check leaves the register as it was.
TEST(RegisterCheck, ItsProblemsAreWhatTheTransferRefuses) {
    for (const DeclarationOptions options :
         {DeclarationOptions{}, kGroupedUnitValuation, kPerPlotUnitValuation, kPerPlotClarifying}) {
        LandRegister plots;
        plots[0] = {Plot("", "0"), Plot("", "12 га"), Plot("", "1", "1 800"), Plot("", "-,", "-,"), Plot("")};
        plots[4] = {Plot("", "1", "-a"), Plot("", "", "-")};
        DeclarationRequest request = Request(options);
        request.rates[4] = "abc";
        const LandRegister before = plots;

        const std::vector<RegisterFinding> findings = CheckRegister(plots, request);

        std::vector<DeclarationProblem> refused;
        LandRegister transferred = plots;
        try {
            ReadDeclarationFigures(transferred, request);
        } catch (const DeclarationProblems& problems) {
            refused = problems.Problems();
        }
        ASSERT_FALSE(refused.empty());
        std::vector<std::string> expected;
        for (const DeclarationProblem& p : refused) {
            expected.push_back(std::to_string(p.category) + "/" + std::to_string(p.plot) + " " + p.column + " «" +
                               p.text + "» " + p.reason);
        }
        std::vector<std::string> found;
        for (const RegisterFinding& f : findings) {
            if (f.severity != FindingSeverity::Problem) continue;
            found.push_back(std::to_string(f.category) + "/" + std::to_string(f.row) + " " + f.column + " «" + f.text +
                            "» " + f.message);
        }
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "grouped " << options.grouped << ", clarifying " << options.clarifying;
        EXPECT_TRUE(StopsTransfer(findings));
        EXPECT_EQ(plots[0][0].fields, before[0][0].fields) << "no unit valuation written";
    }
}

TEST(RegisterCheck, AValueWithAProblemGetsNoWarningBesides) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001", "0", "1000")};
    // Total value: an area of 0 leaves nothing to divide by.
    EXPECT_EQ(Described(CheckRegister(plots, Request())),
              std::vector<std::string>{"!1/1 10: площа дорівнює нулю, тож оцінку одиниці площі не обчислити"});
    // Per unit of area it is only a warning.
    EXPECT_EQ(Described(CheckRegister(plots, Request(kPerPlotUnitValuation))),
              std::vector<std::string>{"1/1 10: площа дорівнює нулю"});
}

TEST(RegisterCheck, FindingsFollowCategoryRowAndFieldProblemsFirst) {
    LandRegister plots;
    plots[1] = {Plot("1", "abc", "-")};
    plots[0] = {Plot("3222255100:01:001:0001"), Plot("3222255100:01:001:0001", "1", "")};
    plots[0][1].Field(kContractDate) = "2019";
    DeclarationRequest request = Request(kGroupedUnitValuation);
    EXPECT_EQ(Described(CheckRegister(plots, request)),
              (std::vector<std::string>{
                  "1/1 7: цей кадастровий номер має й інша ділянка: Рілля, рядок 2",
                  "1/2 3: дата не має вигляду мм.рррр або дд.мм.рррр",
                  "1/2 7: цей кадастровий номер має й інша ділянка: Рілля, рядок 1",
                  "1/2 11: грошову оцінку не вказано: вона рахуватиметься як 0",
                  "2/1 7: кадастровий номер не має вигляду 0000000000:00:000:0000 (10, 2, 3 і 4 цифри)",
                  "!2/1 10: не є одним числом: числа пишуть як 1\xC2\xA0"
                  "234,56 або з десятковою крапкою, як 1234.56",
                  "2/1 11: грошову оцінку не вказано: вона рахуватиметься як 0",
              }));
}

// The form's dates are дд.мм.рррр whatever the regional settings; a whole
// date in their short format is taken too, and written in the form's.
TEST(RegisterCheck, ARegistrationDateTheAppendixCannotTakeIsWarnedOf) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001"), Plot("3222255100:01:001:0002"), Plot("3222255100:01:001:0003")};
    plots[0][0].Field(kRegistrationDate) = "03.2020";
    plots[0][2].Field(kRegistrationDate) = "03/01/2020";
    const std::string notWhole = "дата не є повною датою у форматі дд.мм.рррр: у додаток її не буде передано";
    EXPECT_EQ(Described(CheckRegister(plots, Request())),
              (std::vector<std::string>{"1/1 5: " + notWhole, "1/3 5: " + notWhole}));
    DeclarationRequest english = Request();
    english.shortDateFormat = "MM/dd/yyyy";
    EXPECT_EQ(Described(CheckRegister(plots, english)), std::vector<std::string>{"1/1 5: " + notWhole})
        << "03/01/2020 is a whole date under English settings";

    EXPECT_EQ(AppendixValues(DeclarationPreview(plots, english), TableColumn::A6),
              (std::vector<std::string>{"", "15.07.2015", "01.03.2020"}));
}

// A contract date goes as the form writes dates, whatever the regional
// settings wrote it in, and the tax runs from it.
TEST(RegisterCheck, AContractDateOfTheRegionalFormatGoesAsTheFormWritesIt) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001"), Plot("3222255100:01:001:0002"), Plot("3222255100:01:001:0003"),
                Plot("3222255100:01:001:0004")};
    const char* written[] = {"07.2015", "5.07.2021", "07/05/2021", "07/2015"};
    for (std::size_t i = 0; i < 4; ++i) plots[0][i].Field(kContractDate) = written[i];
    DeclarationRequest english = Request(kPerPlotClarifying);
    english.shortDateFormat = "MM/dd/yyyy";
    english.year = "2021";
    EXPECT_EQ(Described(CheckRegister(plots, english)),
              std::vector<std::string>{"1/4 3: дата не має вигляду мм.рррр або дд.мм.рррр"});

    const DeclarationPreview preview(plots, english);
    EXPECT_EQ(AppendixValues(preview, TableColumn::A4),
              (std::vector<std::string>{"07.2015", "05.07.2021", "05.07.2021", "07/2015"}));
    TableRow row;
    preview.Tables().MakeLandTableRow(kLandCategories[0], 3, row);
    EXPECT_EQ(row.AmountsNote().rfind("Право користування з 05.07.2021:", 0), 0u) << row.AmountsNote();
}

// A number the register check cannot read is one problem naming its cell in
// every shape of the declaration, in the check's own words.
TEST(RegisterCheck, ANumberThatCannotBeReadIsAProblemInEveryShape) {
    const std::string tooManyDigits = "1" + std::string(400, '0');
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        SCOPED_TRACE(testing::ShapeName(shape));
        LandRegister plots;
        plots[4] = {Plot("3222255100:01:001:0001", tooManyDigits, "1000"),
                    Plot("3222255100:01:001:0002", "1", "25.137,31")};
        const auto findings = CheckRegister(plots, Request(shape));
        ASSERT_EQ(findings.size(), 2u);
        EXPECT_EQ(findings[0].severity, FindingSeverity::Problem);
        EXPECT_EQ(findings[0].row, 1);
        EXPECT_EQ(findings[0].column, "Площа земельної ділянки");
        EXPECT_EQ(findings[0].message, "число завелике: декларація бере числа, менші за 922 337 203 685 477");
        EXPECT_EQ(findings[1].severity, FindingSeverity::Problem);
        EXPECT_EQ(findings[1].row, 2);
        EXPECT_EQ(findings[1].column, "Грошова оцінка (стовпець L)");
    }
}

// M.E.Doc and the workbook hold numbers as doubles, which keep 15 digits: a
// figure past them is a problem that names the limit of its decimals, and
// the largest within them goes as it is written.
TEST(RegisterCheck, AFigurePastTheDigitsOfADoubleIsAProblemNamingTheLimit) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001", "100000000000", "1000"),
                Plot("3222255100:01:001:0002", "1",
                     "10\xC2\xA0"
                     "000\xC2\xA0"
                     "000\xC2\xA0"
                     "000\xC2\xA0"
                     "000"),
                Plot("3222255100:01:001:0003", "99999999998,9999", "9999999999999,99")};
    const DeclarationRequest request = Request(kPerPlotUnitValuation);
    EXPECT_EQ(Described(CheckRegister(plots, request)),
              (std::vector<std::string>{"!1/1 10: число завелике для M.E.Doc і книги Excel: їхні числа точні до 15 "
                                        "цифр, тож декларація бере числа, менші за 100 000 000 000",
                                        "!1/2 11: число завелике для M.E.Doc і книги Excel: їхні числа точні до 15 "
                                        "цифр, тож декларація бере числа, менші за 10 000 000 000 000"}));
    plots[0].erase(plots[0].begin(), plots[0].begin() + 2);
    plots[0][0].Field(kArea) = "99999999999,9999";
    const DeclarationPreview preview(plots, request);
    EXPECT_EQ(AppendixValues(preview, TableColumn::A11), std::vector<std::string>{"99999999999,9999"});
    TableRow row;
    preview.Tables().MakeLandTableRow(kLandCategories[0], 1, row);
    EXPECT_EQ(ShownValue(row[TableColumn::A4], ','), "9999999999999,99");
}

// A value with more decimals than the declaration takes goes in rounded
// once, as the preview shows it; the check names both.
TEST(RegisterCheck, AValueWithMoreDecimalsThanTheFormIsWarnedOfWithItsRoundedValue) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001", "2,39114", "2500,125")};
    EXPECT_EQ(Described(CheckRegister(plots, Request())),
              (std::vector<std::string>{
                  "1/1 10: знаків після коми більше, ніж бере декларація (4): піде округленим до 2,3911",
                  "1/1 11: знаків після коми більше, ніж бере декларація (2): піде округленим до 2500,13"}));
}

// Under English settings a text "1,234" is 1.234, as Ukrainians write it, and
// a numeric cell goes by its value, not the text it shows; the check says so,
// and what it says goes into the declaration.
TEST(RegisterCheck, WhatItSaysOfAFigureIsWhatTheDeclarationTakes) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001", "2.39", "1,234")};
    plots[0][0].StoredFigure(kArea) = "2.39114";
    DeclarationRequest request = Request(kPerPlotUnitValuation);
    request.decimalSeparator = '.';
    request.groupSeparator = ",";
    request.rates = {"0.95", "1.00", "0.30", "0.50", "0.01"};

    EXPECT_EQ(Described(CheckRegister(plots, request)),
              (std::vector<std::string>{"1/1 10: у клітинці 2.39114, показано 2.39: піде 2.3911",
                                        "1/1 11: число читається двояко: як його пишуть в Україні, це 1.234, за "
                                        "регіональними налаштуваннями — 1234; піде 1.23"}));
    const PlotFigures figures = ReadDeclarationFigures(plots, request).categories[0].plots.at(0);
    EXPECT_EQ(figures.area.value.Text(kAreaDecimals, '.'), "2.3911");
    EXPECT_EQ(figures.unitValuation.value.Text(kMoneyDecimals, '.'), "1.23");
}

// The form of the year decides what the check asks: from 2025 КАТОТТГ codes,
// cadastral numbers of the schema's pattern and whole dates.
TEST(RegisterCheck, FollowsTheFormOfTheYear) {
    LandRegister plots;
    plots[0] = {Plot("3222255100:01:001:0001"), Plot("3222255100:01:001:0002"), Plot("3222255100/01")};
    plots[0][1].Field(kKoatuuCode) = "UA32020010000034712";
    plots[0][1].Field(kContractDate) = "15.03.2019";
    plots[0][2].Field(kKoatuuCode) = "UA3202";
    plots[0][2].Field(kContractDate) = "";

    DeclarationRequest request = Request();
    request.form = &FormOfYear("2024");
    EXPECT_FALSE(StopsTransfer(CheckRegister(plots, request))) << "the form of 2024 takes KOATUU codes";

    for (const char* year : {"2025", "2026", "2027"}) {
        request.form = &FormOfYear(year);
        EXPECT_EQ(Described(CheckRegister(plots, request)),
                  (std::vector<std::string>{
                      "1/0 3: дат, що не є повними датами дд.мм.рррр: 1 (рядок 1); форма 06 бере лише повні дати, "
                      "тож у додаток вони не підуть",
                      "!1/1 9: це код КОАТУУ, а форма версії 06 (чинна з 2025 року) бере код КАТОТТГ: UA і 17 цифр",
                      "!1/3 7: кадастровий номер не має вигляду 0000000000:00:000:0000, а форма версії 06 (чинна з "
                      "2025 року) бере лише такий",
                      "!1/3 9: не є кодом КАТОТТГ (UA і 17 цифр), якого вимагає форма версії 06 (чинна з 2025 року)",
                  }))
            << year;
    }
}

TEST(DeclarationForms, EachYearItsVersion) {
    EXPECT_STREQ(FormOfYear("2015").version, "05");
    EXPECT_STREQ(FormOfYear("2024").version, "05");
    EXPECT_STREQ(FormOfYear("2025").version, "06");
    EXPECT_STREQ(FormOfYear("2099").version, "06");
    for (const char* notServed : {"2014", "220", "20x5", "", "02025"}) EXPECT_THROW(FormOfYear(notServed), UserError);
    EXPECT_EQ(FormText(FormOfYear("2026"), "J"), "J0103806, чинна з 2025 року");
    EXPECT_EQ(kVersion06.AppendixCode("F"), "F0138106");
}

TEST(FormCodes, ThePatternsOfTheSchemas) {
    EXPECT_TRUE(IsKatottgCode("UA32020010000034712"));
    for (const char* code : {"UA3202001000003471", "ua32020010000034712", "UA320200100000347120", "3222255100"}) {
        EXPECT_FALSE(IsKatottgCode(code)) << code;
    }
    EXPECT_TRUE(IsKoatuuCode("3222255100"));
    EXPECT_FALSE(IsKoatuuCode("322225510"));
    EXPECT_TRUE(IsCadastralNumber("3222255100:01:001:0001"));
    for (const char* number : {"3222255100:01:001:001", "3222255100-01-001-0001", " 3222255100:01:001:0001"}) {
        EXPECT_FALSE(IsCadastralNumber(number)) << number;
    }
}

TEST(RegisterCheck, AnEmptyRegisterHasNothingToSay) { EXPECT_TRUE(CheckRegister(LandRegister{}, Request()).empty()); }

// The area the main window shows under a category's grid is the declaration's
// area of the category, in every shape and under other regional settings.
TEST(CategoryArea, IsTheDeclarationsAreaOfTheCategory) {
    const NumberConvention english{'.', ","};
    for (const NumberConvention& numbers : {kUkrainianNumbers, english}) {
        for (const DeclarationOptions options :
             {DeclarationOptions{}, kGroupedUnitValuation, kPerPlotUnitValuation, kPerPlotClarifying}) {
            LandRegister plots;
            plots[0] = {Plot("", "1,5"), Plot("", "2,39115"), Plot("", "25 137,3101"), Plot("", "0,0001")};
            plots[0][1].StoredFigure(kArea) = "2.39115";  // a numeric cell, rounded once: 2,3912
            DeclarationRequest request = Request(options);
            request.decimalSeparator = numbers.decimalSeparator;
            request.groupSeparator = numbers.groupSeparator;
            request.rates = {"0.95", "1.00", "0.30", "0.50", "0.01"};  // a point reads under either
            const CategoryArea area = ReadCategoryArea(plots[0], numbers);
            LandRegister declared = plots;
            EXPECT_EQ(area.total, ReadDeclarationFigures(declared, request).categories[0].areaTotal);
            EXPECT_EQ(area.total.Text(4, ','), "25141,2014");
            EXPECT_TRUE(area.unreadRows.empty());
            EXPECT_FALSE(area.tooLarge);
        }
    }
    EXPECT_EQ(ReadCategoryArea({}, kUkrainianNumbers).total, Decimal());
}

// What is no number adds nothing and is named; an empty area or a dash counts 0, as the check warns.
TEST(CategoryArea, AnAreaThatIsNoNumberIsNamedAndAddsNothing) {
    const TRillya plots = {Plot("", "1,5"), Plot("", "два"), Plot("", ""), Plot("", "1,5 га"), Plot("", "-2")};
    const CategoryArea area = ReadCategoryArea(plots, kUkrainianNumbers);
    EXPECT_EQ(area.unreadRows, (std::vector<int>{2, 4}));
    EXPECT_EQ(area.total.Text(4, ','), "-0,5000");
    EXPECT_FALSE(area.tooLarge);

    const CategoryArea huge =
        ReadCategoryArea({Plot("", "900 000 000 000 000"), Plot("", "900 000 000 000 000")}, kUkrainianNumbers);
    EXPECT_TRUE(huge.tooLarge);
}

}  // namespace
}  // namespace zvit
