#include "core/declaration_script.h"
#include "core/errors.h"
#include "core/text_helpers.h"
#include "support/c_library_locale.h"
#include "support/declaration_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zvit {
namespace {

// Fields 2 to 11 of a plot, in record order: use document, contract date,
// ownership document, registration date, registration number, cadastral
// number, region code, KOATUU code, area, valuation.
TZvit PlotOf(std::array<std::string, 10> fields) {
    TZvit plot;
    plot.Field(kCategoryText) = "категорія";
    std::move(fields.begin(), fields.end(), plot.fields.begin() + 1);
    return plot;
}

TZvit PlotOf(const std::string& area, const std::string& valuation, const std::string& contractDate = "01.2020") {
    return PlotOf({"1", contractDate, "ЯЯ 1", "", "1", "6323555100:01:001:0001", "63", "6323555100", area, valuation});
}

TRillya& Category(LandRegister& plots, int k) { return plots[static_cast<std::size_t>(k - 1)]; }

DeclarationRequest RequestFor(DeclarationOptions options) {
    DeclarationRequest request;
    request.options = options;
    request.year = "2024";
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    request.edrpou = "32145678";
    request.formPrefix = "J";
    request.tempDir = "C:\\ZvitIzXLS\\tmp";
    request.decimalSeparator = ',';
    request.shortDateFormat = "dd.MM.yyyy";
    request.newGuid = [guids = std::vector<std::string>{"6B29FC40-CA47-1067-B31D-00DD010662DA",
                                                        "0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0"},
                       next = std::size_t{0}]() mutable { return guids.at(next++); };
    return request;
}

constexpr DeclarationOptions kGroupedUnitValuation{true, false, ValuationMode::PerUnitArea};
constexpr DeclarationOptions kPerPlotTotalValue{false, false, ValuationMode::PlotTotal};
constexpr DeclarationOptions kPerPlotClarifying{false, true, ValuationMode::PerUnitArea};

std::vector<std::string> GoldenLines(const std::string& name) {
    std::ifstream in(std::string(ZVIT_SOURCE_DIR) + "/tests/data/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing golden file " << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    const auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (mismatch.first != actual.end() || mismatch.second != expected.end()) {
        const auto line = mismatch.first - actual.begin() + 1;
        ADD_FAILURE() << "first difference at line " << line
                      << "\n  made:     " << (mismatch.first != actual.end() ? *mismatch.first : "(end of script)")
                      << "\n  expected: " << (mismatch.second != expected.end() ? *mismatch.second : "(end of script)");
    }
}

// The script as the transfer writes it, its lines kept for the test to read.
struct DeclarationScript {
    ScriptLines lines;
    DeclarationTotals totals;
};

DeclarationScript MakeScript(LandRegister& plots, const DeclarationRequest& request) {
    const DeclarationFigures figures = ReadDeclarationFigures(plots, request);
    DeclarationScript script;
    script.totals = WriteDeclarationScript(plots, figures, request, script.lines);
    return script;
}

std::vector<std::string> Lines(const DeclarationScript& script) {
    const auto lines = script.lines.Lines();
    return {lines.begin(), lines.end()};
}

// The lines from the one equal to `first` up to the next equal to `last`, both included.
std::vector<std::string> LinesBetween(const std::vector<std::string>& lines, const std::string& first,
                                      const std::string& last) {
    const auto begin = std::find(lines.begin(), lines.end(), first);
    const auto end = std::find(begin, lines.end(), last);
    EXPECT_NE(end, lines.end()) << "no lines from «" << first << "» to «" << last << "»";
    return {begin, end == lines.end() ? end : end + 1};
}

std::vector<std::string> DeclarationLines(const std::vector<std::string>& lines) {
    return LinesBetween(lines, "rsMain1.Post()", "Doc1.Save(1)");
}

std::vector<std::string> AppendixLines(const std::vector<std::string>& lines) {
    return LinesBetween(lines, "rsMain.Post()", "Doc.EnableScripts()");
}

std::vector<std::string> LinesContaining(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return found;
}

// --- Whole scripts against hand-written golden files ---

TEST(DeclarationScriptGolden, GroupedByUnitValuation) {
    LandRegister plots;
    Category(plots, 1) = {
        PlotOf({"15/2019", "03.2019", "ЯЯ 123456", "12.03.2019", "4815", "6323555100:01:001:0101", "63", "6323555100",
                "1,5", "2500,10"}),
        PlotOf({"16/2019", "04.2019", " - ", "04.2019", "4816", "  6323555100:01:001:0102 ", "63", "6323555100", "2",
                "1800"}),
        PlotOf({"17/2019", "04.2019", "ЯЯ 123458", "", "--", "──", "63", "6323555100", "0,25", "2500,10"}),
    };
    Category(plots, 3) = {PlotOf(
        {"2", "01.2020", "ВВ 000001", "29.02.2020", "77", "6323555100:02:003:0004", "63", "6323555100", "3", "900"})};

    const DeclarationScript script = MakeScript(plots, RequestFor(kGroupedUnitValuation));

    ExpectSameLines(Lines(script), GoldenLines("declaration_grouped.txt"));
    // The records keep their unit valuation in point form.
    EXPECT_EQ(Category(plots, 1)[0].Field(kUnitValuation), "2500.10");
    EXPECT_EQ(Category(plots, 1)[1].Field(kUnitValuation), "1800");
    EXPECT_EQ(Category(plots, 3)[0].Field(kUnitValuation), "900");
}

TEST(DeclarationScriptGolden, OneRowPerPlotFromTotalValues) {
    LandRegister plots;
    Category(plots, 1) = {PlotOf({"Договір \"Оренда\" №7", "05.2018", "АБ\r\n123456", "15.07.2015", "48\t15",
                                  "6323555100:01:001:0101", "63", "6323555100", "1,5", "3000,30"})};
    Category(plots, 4) = {PlotOf({"-", "06.2018", "ВВ 100", "", "49", "──", "63", "6323555100", "0,5", "1000"})};
    Category(plots, 5) = {
        PlotOf(
            {"1", "07.2018", "ВВ 101", "31.02.2020", "50", "6323555100:05:001:0001", "63", "6323555100", "2", "101"}),
        PlotOf({"2", "07.2018", "ВВ 102", "5.7.2015", "51", "6323555100:05:001:0002", "63", "6323555100", "3", "100"}),
    };
    DeclarationRequest request = RequestFor(kPerPlotTotalValue);
    request.edrpou = "1234567890";
    request.branch = "3";
    request.formPrefix = "F";

    const DeclarationScript script = MakeScript(plots, request);

    ExpectSameLines(Lines(script), GoldenLines("declaration_per_plot.txt"));
    EXPECT_TRUE(Category(plots, 1)[0].Field(kUnitValuation).empty()) << "only grouped mode writes field 12";
}

TEST(DeclarationScriptGolden, ClarifyingWithTaxAmounts) {
    LandRegister plots;
    Category(plots, 1) = {
        PlotOf({"1", "01.2020", "ЯЯ 1", "", "1", "6323555100:01:001:0001", "63", "6323555100", "1", "1000"})};
    Category(plots, 2) = {
        PlotOf({"2", " 05.07.2021 ", "ЯЯ 2", "", "2", "6323555100:01:001:0002", "63", "6323555100", "1", "1000"})};
    DeclarationRequest request = RequestFor(kPerPlotClarifying);
    request.year = "2021";  // the second plot's right began within it
    request.rates = {"1,00", "1,00", "1,00", "1,00", "1,00"};

    const DeclarationScript script = MakeScript(plots, request);

    ExpectSameLines(Lines(script), GoldenLines("declaration_clarifying.txt"));
    EXPECT_EQ(TaxAmountLines(script.totals, request.options, ','),
              (std::vector<std::string>{"1 квартал: 1,00", "2 квартал: 1,00", "3 квартал: 9,78", "4 квартал: 6,00",
                                        "річна: 17,78"}));
}

// --- The blocks of the declaration ---

TEST(DeclarationScript, EmptyCategoriesStillGetTheirBlocks) {
    for (const bool grouped : {true, false}) {
        LandRegister plots;
        const DeclarationScript script = MakeScript(plots, RequestFor({grouped, false, ValuationMode::PlotTotal}));
        const std::string table = grouped ? "Tab11" : "Tab1";
        std::vector<std::string> expected;
        for (const int t : {1, 2, 4, 3, 5}) {
            for (const std::string& line :
                 {"set " + table + " = Doc1.DataSets(" + std::to_string(t) + ")", table + ".Edit()", table + ".Post()",
                  std::string("Doc1.DisableScripts()")}) {
                expected.push_back(line);
            }
        }
        for (const int k : {1, 2, 3, 4, 5}) {
            for (const std::string& line : {"set Tab1 = Doc.DataSets(" + std::to_string(k) + ")",
                                            std::string("Tab1.Edit()"), std::string("Tab1.Post()")}) {
                expected.push_back(line);
            }
        }
        std::vector<std::string> blocks =
            LinesBetween(Lines(script), "set " + table + " = Doc1.DataSets(1)", "Doc1.Save(1)");
        blocks.pop_back();
        const std::vector<std::string> appendix =
            LinesBetween(Lines(script), "set Tab1 = Doc.DataSets(1)", "Doc.EnableScripts()");
        blocks.insert(blocks.end(), appendix.begin(), appendix.end() - 1);
        ExpectSameLines(blocks, expected);
        EXPECT_EQ(LinesContaining(Lines(script), "EnableScripts").size(), 1u) << "only the appendix's own";
    }
}

TEST(DeclarationScript, GroupsCompareTextsNotNumbers) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> plots;  // area, НГО valuation
        std::vector<std::string> a3;
        std::vector<std::string> a4;
    };
    const Case cases[] = {
        {{{"1,5", "2500,10"}, {"2", "1800"}, {"0,25", "2500,10"}}, {"2", "1.75"}, {"1800", "2500.10"}},
        // The same value written two ways makes two rows.
        {{{"1", "2500,1"}, {"2", "2500,10"}}, {"1", "2"}, {"2500.1", "2500.10"}},
        // Text order: «1000.5» before «999.25».
        {{{"1", "999,25"}, {"2", "1000,5"}}, {"2", "1"}, {"1000.5", "999.25"}},
        {{{"0,1", "7"}, {"0,2", "7"}, {"0,3", "7"}}, {"0.6"}, {"7"}},
    };
    for (const Case& c : cases) {
        LandRegister plots;
        for (const auto& [area, valuation] : c.plots) Category(plots, 1).push_back(PlotOf(area, valuation));
        const DeclarationScript script = MakeScript(plots, RequestFor(kGroupedUnitValuation));

        std::vector<std::string> a3;
        std::vector<std::string> a4;
        for (const std::string& line : LinesContaining(Lines(script), "TAB1_A3")) {
            if (line.rfind("Tab11.", 0) == 0) a3.push_back(line.substr(line.find("= ") + 2));
        }
        for (const std::string& line : LinesContaining(Lines(script), "Tab11.Fields.Item(\"TAB1_A4\")")) {
            a4.push_back(line.substr(line.find("= ") + 2));
        }
        EXPECT_EQ(a3, c.a3);
        EXPECT_EQ(a4, c.a4);
        // The scripts are enabled before the last row only.
        const auto block = LinesBetween(Lines(script), "set Tab11 = Doc1.DataSets(1)", "Tab11.Post()");
        const auto enable = std::find(block.begin(), block.end(), "Doc1.EnableScripts()");
        ASSERT_NE(enable, block.end());
        EXPECT_EQ(*(enable + 1), "Tab11.Fields.Item(\"TAB1_A1\").Value =\"" + std::to_string(c.a4.size()) + "\"");
    }
}

TEST(DeclarationScript, TotalValueGivesTheRoundedUnitValuation) {
    LandRegister plots;
    Category(plots, 1) = {PlotOf("1,5", "3000,30")};
    const DeclarationScript script = MakeScript(plots, RequestFor({true, false, ValuationMode::PlotTotal}));
    EXPECT_EQ(Category(plots, 1)[0].Field(kUnitValuation), "2000.2");
    EXPECT_EQ(LinesContaining(DeclarationLines(Lines(script)), "TAB1_A4"),
              std::vector<std::string>{"Tab11.Fields.Item(\"TAB1_A4\").Value = 2000.2"});
    EXPECT_EQ(LinesContaining(Lines(script), "TAB1_PRICE"),
              std::vector<std::string>{"Tab1.Fields.Item(\"TAB1_PRICE\").Value =\"2000,2\""});
}

TEST(DeclarationScript, PastureAndPerennialPlantingsSwapDataSetsInTheDeclarationOnly) {
    LandRegister plots;
    Category(plots, 3) = {PlotOf("1", "100")};
    Category(plots, 4) = {PlotOf("2", "200")};
    const DeclarationScript script = MakeScript(plots, RequestFor(kPerPlotTotalValue));

    EXPECT_EQ(LinesContaining(Lines(script), "Value =\"пасовища\""),
              std::vector<std::string>{"Tab1.Fields.Item(\"TAB3_A2\").Value =\"пасовища\""});
    EXPECT_EQ(LinesContaining(Lines(script), "Value =\"багаторічні насадження\""),
              std::vector<std::string>{"Tab1.Fields.Item(\"TAB4_A2\").Value =\"багаторічні насадження\""});
    // Pastures: data set 4 numbered in A1; perennial plantings: data set 3 numbered in A2.
    const auto pastures = LinesBetween(Lines(script), "set Tab1 = Doc1.DataSets(4)", "Tab1.Post()");
    EXPECT_NE(std::find(pastures.begin(), pastures.end(), "Tab1.Fields.Item(\"TAB4_A1\").Value =\"1\""),
              pastures.end());
    EXPECT_NE(std::find(pastures.begin(), pastures.end(), "Tab1.Fields.Item(\"TAB4_A5\").Value = 0.30"),
              pastures.end());
    const auto plantings = LinesBetween(Lines(script), "set Tab1 = Doc1.DataSets(3)", "Tab1.Post()");
    EXPECT_NE(std::find(plantings.begin(), plantings.end(), "Tab1.Fields.Item(\"TAB3_A2\").Value =\"1\""),
              plantings.end());
    EXPECT_NE(std::find(plantings.begin(), plantings.end(), "Tab1.Fields.Item(\"TAB3_A5\").Value = 0.50"),
              plantings.end());
}

// The amount fields of the declaration's lines as "A6=10", in order.
std::vector<std::string> AmountFields(const std::vector<std::string>& lines) {
    std::vector<std::string> amounts;
    for (const std::string& line : DeclarationLines(lines)) {
        for (const char* column : {"A6", "A7", "A8", "A9", "A10"}) {
            const auto at = line.find(std::string("_") + column + "\").Value =\"");
            if (at != std::string::npos) {
                const std::string value = line.substr(line.find('=') + 2);
                amounts.push_back(std::string(column) + "=" + value.substr(0, value.size() - 1));
            }
        }
    }
    return amounts;
}

// 1 ha at 1000 and 1 %: a tax of 10 for the year, its quarters 1, 1, 5 and
// 3, prorated from the day a right began within the reporting year.
TEST(DeclarationScript, TaxAmountsOfAClarifyingDeclaration) {
    struct Case {
        const char* contractDate;
        std::vector<std::string> amounts;
        std::vector<std::string> messages;
    };
    const std::vector<std::string> wholeYear = {"A6=10", "A7=1", "A8=1", "A9=5", "A10=3"};
    const std::vector<std::string> wholeYearMessages = {"1 квартал: 1,00", "2 квартал: 1,00", "3 квартал: 5,00",
                                                        "4 квартал: 3,00", "річна: 10,00"};
    // The third quarter for 88 of its 92 days.
    const std::vector<std::string> fromMidYear = {"A6=7,78", "A9=4,78", "A10=3"};
    const std::vector<std::string> fromMidYearMessages = {"1 квартал: 0,00", "2 квартал: 0,00", "3 квартал: 4,78",
                                                          "4 квартал: 3,00", "річна: 7,78"};
    const Case cases[] = {
        {"01.2020", wholeYear, wholeYearMessages},
        {"05.07.2021", fromMidYear, fromMidYearMessages},
        {" 05.07.2021\t", fromMidYear, fromMidYearMessages},
        {"5.07.2021", fromMidYear, fromMidYearMessages},
        {"07.2021", wholeYear, wholeYearMessages},
        {"05.07.2020", wholeYear, wholeYearMessages},
        {"01.01.2021", wholeYear, wholeYearMessages},
        // February 15th to March 31st: 45 of the first quarter's 90 days.
        {"15.02.2021",
         {"A6=9,5", "A7=0,5", "A8=1", "A9=5", "A10=3"},
         {"1 квартал: 0,50", "2 квартал: 1,00", "3 квартал: 5,00", "4 квартал: 3,00", "річна: 9,50"}},
        {"31.12.2021",
         {"A6=0,03", "A10=0,03"},
         {"1 квартал: 0,00", "2 квартал: 0,00", "3 квартал: 0,00", "4 квартал: 0,03", "річна: 0,03"}},
    };
    for (const Case& c : cases) {
        LandRegister plots;
        Category(plots, 1) = {PlotOf("1", "1000", c.contractDate)};
        DeclarationRequest request = RequestFor(kPerPlotClarifying);
        request.year = "2021";
        request.rates[0] = "1,00";
        const DeclarationScript script = MakeScript(plots, request);

        EXPECT_EQ(AmountFields(Lines(script)), c.amounts) << "contract date «" << c.contractDate << "»";
        EXPECT_EQ(TaxAmountLines(script.totals, request.options, ','), c.messages)
            << "contract date «" << c.contractDate << "»";
    }
}

// Each amount is rounded half up once, on its exact value, and the fourth
// quarter is the year less the three, so the quarters add up to the year.
TEST(DeclarationScript, AmountsAreExactToTheKopeck) {
    struct Case {
        const char* area;
        const char* valuation;
        const char* rate;
        std::vector<std::string> amounts;
    };
    const Case cases[] = {
        // 1160,425 for the year: 1160,43, not 1160,42; its third quarter 580,215: 580,22.
        {"4", "30537,50", "0,95", {"A6=1160,43", "A7=116,04", "A8=116,04", "A9=580,22", "A10=348,13"}},
        // 271,16 for the year, whose quarters rounded each alone would make 271,17.
        {"1", "28543,21", "0,95", {"A6=271,16", "A7=27,12", "A8=27,12", "A9=135,58", "A10=81,34"}},
        {"1", "1,5", "1,00", {"A6=0,02", "A7=0", "A8=0", "A9=0,01", "A10=0,01"}},
    };
    for (const Case& c : cases) {
        LandRegister plots;
        Category(plots, 1) = {PlotOf(c.area, c.valuation)};
        DeclarationRequest request = RequestFor(kPerPlotClarifying);
        request.rates[0] = c.rate;
        EXPECT_EQ(AmountFields(Lines(MakeScript(plots, request))), c.amounts) << c.valuation;
    }

    // The totals are the sums of the rows' amounts, exactly.
    LandRegister plots;
    for (int i = 0; i < 100; ++i) Category(plots, 1).push_back(PlotOf("1", "28543,21"));
    DeclarationRequest request = RequestFor(kPerPlotClarifying);
    request.rates[0] = "0,95";
    EXPECT_EQ(TaxAmountLines(MakeScript(plots, request).totals, request.options, ','),
              (std::vector<std::string>{"1 квартал: 2712,00", "2 квартал: 2712,00", "3 квартал: 13558,00",
                                        "4 квартал: 8134,00", "річна: 27116,00"}));
}

TEST(DeclarationScript, AmountsAndTotalsFollowTheDecimalSeparator) {
    LandRegister plots;
    Category(plots, 1) = {PlotOf("1", "1000", "05.07.2021")};
    DeclarationRequest request = RequestFor(kPerPlotClarifying);
    request.year = "2021";
    request.decimalSeparator = '.';
    request.rates[0] = "1.00";
    const DeclarationScript script = MakeScript(plots, request);
    EXPECT_EQ(AmountFields(Lines(script)), (std::vector<std::string>{"A6=7,78", "A9=4,78", "A10=3"}));
    EXPECT_EQ(TaxAmountLines(script.totals, request.options, '.')[4], "річна: 7.78");
}

// No total reads as a tax of 0 where M.E.Doc computes the amounts.
TEST(DeclarationScript, GroupedOrNotClarifyingWritesNoAmountsAndSaysMedocComputesThem) {
    for (const DeclarationOptions options : {DeclarationOptions{true, true, ValuationMode::PerUnitArea},
                                             DeclarationOptions{false, false, ValuationMode::PerUnitArea}}) {
        LandRegister plots;
        Category(plots, 1) = {PlotOf("1", "1000")};
        Category(plots, 2) = {PlotOf("2", "500", "05.07.2021")};
        const DeclarationScript script = MakeScript(plots, RequestFor(options));
        EXPECT_TRUE(AmountFields(Lines(script)).empty());
        EXPECT_EQ(TaxAmountLines(script.totals, options, ','),
                  std::vector<std::string>{"Суми податку обчислить M.E.Doc."});
    }
}

TEST(DeclarationScript, RegisterTextsKeepTheirScriptLineAndArriveWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"Договір \"Оренда\"", "\"Договір \"\"Оренда\"\"\""},
        {"\"", "\"\"\"\""},
        {"рядок 1\nрядок 2", "\"рядок 1\" & vbCrLf & \"рядок 2\""},
        {"рядок 1\rрядок 2", "\"рядок 1\" & vbCrLf & \"рядок 2\""},
        {"рядок 1\r\nрядок 2", "\"рядок 1\" & vbCrLf & \"рядок 2\""},
        {"a\n\nb", "\"a\" & vbCrLf & \"\" & vbCrLf & \"b\""},
        {"a\tb\x01", "\"a\" & Chr(9) & \"b\" & Chr(1) & \"\""},
    };
    for (const auto& [text, written] : cases) {
        LandRegister plots;
        Category(plots, 2) = {PlotOf({text, "03.2019", "ЯЯ 1", "", "1", "1", "63", "1", "1", "1"})};
        const DeclarationScript script = MakeScript(plots, RequestFor(kPerPlotTotalValue));
        EXPECT_EQ(LinesContaining(AppendixLines(Lines(script)), "TAB2_A3"),
                  std::vector<std::string>{"Tab1.Fields.Item(\"TAB2_A3\").Value =" + written});
    }
}

// Long texts are searched several bytes at a time: a quote or a control
// character is found wherever it stands, and the bytes of letters beyond
// ASCII are never taken for one.
TEST(DeclarationScript, EveryQuoteAndControlCharacterOfALongTextIsWritten) {
    const std::string filler = "Договір 12345 abcdefgh\x7F\xE2\x94\x80 ЯЯ";
    const std::pair<char, std::string> specials[] = {
        {'"', "\"\""}, {'\n', "\" & vbCrLf & \""}, {'\t', "\" & Chr(9) & \""}, {'\x1F', "\" & Chr(31) & \""}};
    for (const auto& [special, written] : specials) {
        for (std::size_t at = 0; at <= filler.size(); ++at) {
            const std::string text = filler.substr(0, at) + special + filler.substr(at);
            LandRegister plots;
            Category(plots, 2) = {PlotOf({text, "03.2019", "ЯЯ 1", "", "1", "1", "63", "1", "1", "1"})};
            const DeclarationScript script = MakeScript(plots, RequestFor(kPerPlotTotalValue));
            ASSERT_EQ(LinesContaining(AppendixLines(Lines(script)), "TAB2_A3"),
                      std::vector<std::string>{"Tab1.Fields.Item(\"TAB2_A3\").Value =\"" + filler.substr(0, at) +
                                               written + filler.substr(at) + "\""})
                << "character " << static_cast<int>(special) << " at byte " << at;
        }
    }
}

TEST(DeclarationScript, RegistrationDateOnlyWhenItIsARealDate) {
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"15.07.2015", true}, {"31.02.2020", false}, {"07.2015", false}, {"-", false},
    };
    for (const auto& [date, written] : cases) {
        LandRegister plots;
        Category(plots, 1) = {PlotOf({"1", "03.2019", "ЯЯ 1", date, "1", "1", "63", "1", "1", "1"})};
        const DeclarationScript script = MakeScript(plots, RequestFor(kPerPlotTotalValue));
        const auto lines = LinesContaining(Lines(script), "TAB1_A6");
        EXPECT_EQ(lines.size(), written ? 1u : 0u) << "field 5 «" << date << "»";
        if (written) {
            EXPECT_EQ(lines[0], std::string("Tab1.Fields.Item(\"TAB1_A6\").Value =\"") + date + "\"");
        }
    }
}

TEST(DeclarationScript, YearAndRatesReachTheirSlots) {
    LandRegister plots;
    Category(plots, 1) = {PlotOf("1", "100")};
    DeclarationRequest request = RequestFor(kPerPlotTotalValue);
    request.year = "2024";
    request.rates[0] = "0,95";
    const DeclarationScript script = MakeScript(plots, request);
    EXPECT_EQ(Lines(script)[6], "aDate = CDATE(\"01.12.2024\")");
    EXPECT_EQ(LinesContaining(DeclarationLines(Lines(script)), "TAB1_A5"),
              std::vector<std::string>{"Tab1.Fields.Item(\"TAB1_A5\").Value = 0.95"});
}

// --- Registers that would spoil the declaration ---

std::vector<DeclarationProblem> ProblemsOf(LandRegister& plots, const DeclarationRequest& request) {
    try {
        MakeScript(plots, request);
    } catch (const DeclarationProblems& problems) {
        return problems.Problems();
    }
    ADD_FAILURE() << "a script was made";
    return {};
}

std::vector<std::string> Described(const std::vector<DeclarationProblem>& problems) {
    std::vector<std::string> described;
    for (const DeclarationProblem& p : problems) {
        described.push_back(std::to_string(p.category) + "/" + std::to_string(p.plot) + " " + p.column + " «" + p.text +
                            "»");
    }
    return described;
}

TEST(DeclarationScriptProblems, GroupedUnitValuationNamesEveryValueThatIsNoNumber) {
    LandRegister plots;
    Category(plots, 1) = {
        PlotOf("12 га", "100"),                                                 // a unit after the number
        PlotOf("1", "25.137,31"),                                               // two separators
        PlotOf("-,", "100"),                                                    // named once
        PlotOf("2", "2500,10"),   PlotOf("3", "-a"), PlotOf("4", "25 137,31"),  // grouped with a space: a number
    };
    Category(plots, 3) = {PlotOf("1", "100")};
    DeclarationRequest request = RequestFor(kGroupedUnitValuation);
    request.rates[2] = "abc";
    request.rates[3] = "abc";  // no plots, so never written

    EXPECT_EQ(Described(ProblemsOf(plots, request)), (std::vector<std::string>{
                                                         "1/1 Площа земельної ділянки «12 га»",
                                                         "1/2 Грошова оцінка (стовпець L) «25.137,31»",
                                                         "1/3 Площа земельної ділянки «-,»",
                                                         "1/5 Грошова оцінка (стовпець L) «-a»",
                                                         "3/0 Ставка податку «abc»",
                                                     }));
}

TEST(DeclarationScriptProblems, TotalValueNeedsAnAreaToDivideBy) {
    LandRegister plots;
    Category(plots, 2) = {
        PlotOf("0", "1000"), PlotOf("", "1000"),     PlotOf("-,", "-,"),
        PlotOf("1", "-a"),   PlotOf("0,00", "1000"), PlotOf("4", "1000"),
    };
    const std::vector<DeclarationProblem> problems = ProblemsOf(plots, RequestFor(kPerPlotTotalValue));
    EXPECT_EQ(Described(problems), (std::vector<std::string>{
                                       "2/1 Площа земельної ділянки «0»",
                                       "2/2 Площа земельної ділянки «»",
                                       "2/3 Площа земельної ділянки «-,»",
                                       "2/3 Грошова оцінка (стовпець L) «-,»",
                                       "2/4 Грошова оцінка (стовпець L) «-a»",
                                       "2/5 Площа земельної ділянки «0,00»",
                                   }));
}

TEST(DeclarationScriptProblems, ClarifyingReadsTheValuationOfEveryPlot) {
    LandRegister plots;
    Category(plots, 5) = {PlotOf("1", "-,"), PlotOf("-,", "5")};
    const std::vector<DeclarationProblem> problems = ProblemsOf(plots, RequestFor(kPerPlotClarifying));
    EXPECT_EQ(Described(problems), (std::vector<std::string>{
                                       "5/1 Грошова оцінка (стовпець L) «-,»",
                                       "5/2 Площа земельної ділянки «-,»",
                                   }));
}

// The category's area, and the area of a group of one valuation, named once
// for the category, at the plot that takes it beyond the declaration's
// numbers: M.E.Doc's doubles keep areas below 10^11 ha.
TEST(DeclarationScriptProblems, AnAreaSumBeyondTheNumbersIsNamed) {
    LandRegister plots;
    const std::string huge = "60000000000";
    Category(plots, 1) = {PlotOf("1", "7"), PlotOf(huge, "7"), PlotOf(huge, "7")};
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        const std::vector<DeclarationProblem> problems = ProblemsOf(plots, RequestFor(shape));
        EXPECT_EQ(Described(problems), std::vector<std::string>{"1/0 Площа земельної ділянки «" + huge + "»"})
            << testing::ShapeName(shape);
        if (!problems.empty()) {
            EXPECT_NE(problems[0].reason.find("площа категорії"), std::string::npos);
        }
    }
}

TEST(DeclarationScriptProblems, TheMessageListsThemAllOneALine) {
    LandRegister plots;
    Category(plots, 1) = {PlotOf("1", "100"), PlotOf("0", "100")};
    Category(plots, 4) = {PlotOf("-,", "100")};
    try {
        MakeScript(plots, RequestFor(kPerPlotTotalValue));
        FAIL() << "a script was made";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Декларацію не створено: ці значення реєстру не можна передати в M.E.Doc.\n"
                  "Рілля, рядок 2, «Площа земельної ділянки»: «0» — площа дорівнює нулю, тож оцінку одиниці "
                  "площі не обчислити.\n"
                  "Багаторічні насадження, рядок 1, «Площа земельної ділянки»: «-,» — не є одним числом: числа "
                  "пишуть як 1\xC2\xA0"
                  "234,56 або з десятковою крапкою, як 1234.56.");
    }
}

// Every shape of the declaration reads the area and the valuation of every
// plot, so that none of them lets a text that is no number through.
TEST(DeclarationScriptProblems, EveryShapeNamesEveryValueThatIsNoNumber) {
    const std::string tooManyDigits = "1" + std::string(400, '0');
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        LandRegister plots;
        Category(plots, 2) = {PlotOf(tooManyDigits, "100"), PlotOf("1", "25,137.31"), PlotOf("1 2345", "100"),
                              PlotOf("2", "25 137,31")};
        EXPECT_EQ(Described(ProblemsOf(plots, RequestFor(shape))),
                  (std::vector<std::string>{
                      "2/1 Площа земельної ділянки «" + tooManyDigits + "»",
                      "2/2 Грошова оцінка (стовпець L) «25,137.31»",
                      "2/3 Площа земельної ділянки «1 2345»",
                  }))
            << testing::ShapeName(shape);
    }
}

TEST(DeclarationScriptProblems, ATaxTooLargeForANumberIsNamed) {
    const std::string largeValuation = "9000000000000";
    LandRegister plots;
    Category(plots, 1) = {PlotOf("1", "100"), PlotOf("90000000000", largeValuation)};
    EXPECT_EQ(Described(ProblemsOf(plots, RequestFor(kPerPlotClarifying))),
              std::vector<std::string>{"1/2 Грошова оцінка (стовпець L) «" + largeValuation + "»"});

    // Each plot's tax within what M.E.Doc's doubles keep (9,1·10^11 a year),
    // their sum beyond it (10^13) from the 11th plot on.
    DeclarationRequest request = RequestFor(kPerPlotClarifying);
    request.rates[0] = "10,00";
    Category(plots, 1).assign(12, PlotOf("91000", "100000000"));
    const auto problems = ProblemsOf(plots, request);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].plot, 11) << "where the total leaves the range";
}

TEST(DeclarationScriptProblems, NegativeAreasAndValuationsAreNamed) {
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        LandRegister plots;
        Category(plots, 3) = {PlotOf("-1,5", "100"), PlotOf("1", "-100"), PlotOf("1", "100")};
        EXPECT_EQ(
            Described(ProblemsOf(plots, RequestFor(shape))),
            (std::vector<std::string>{"3/1 Площа земельної ділянки «-1,5»", "3/2 Грошова оцінка (стовпець L) «-100»"}))
            << testing::ShapeName(shape);
    }
}

// The valuations as spreadsheets show them under Ukrainian settings reach
// every number slot as numbers, the digits as written.
TEST(DeclarationScript, ValuationsWithGroupedDigitsReachTheirSlotsAsNumbers) {
    LandRegister plots;
    Category(plots, 1) = {PlotOf("1,5",
                                 "25\xC2\xA0"
                                 "137,30"),
                          PlotOf("2", "25 137,30")};
    const auto grouped = Lines(MakeScript(plots, RequestFor(kGroupedUnitValuation)));
    EXPECT_EQ(LinesContaining(grouped, "Tab11.Fields.Item(\"TAB1_A4\")"),
              std::vector<std::string>{"Tab11.Fields.Item(\"TAB1_A4\").Value = 25137.30"})
        << "one row: the same digits";
    EXPECT_EQ(LinesContaining(grouped, "TAB1_PRICE"),
              (std::vector<std::string>{"Tab1.Fields.Item(\"TAB1_PRICE\").Value =\"25137,30\"",
                                        "Tab1.Fields.Item(\"TAB1_PRICE\").Value =\"25137,30\""}));
    const auto perPlot = Lines(MakeScript(plots, RequestFor({false, false, ValuationMode::PerUnitArea})));
    EXPECT_EQ(LinesContaining(DeclarationLines(perPlot), "TAB1_A4"),
              (std::vector<std::string>{"Tab1.Fields.Item(\"TAB1_A4\").Value =\"25137,30\"",
                                        "Tab1.Fields.Item(\"TAB1_A4\").Value =\"25137,30\""}));
}

// Under English settings a spreadsheet shows "122,572.99": read as the
// number it is, never as 0.
TEST(DeclarationScript, NumbersShownUnderEnglishSettingsAreReadWithTheirSeparators) {
    LandRegister plots;
    Category(plots, 1) = {PlotOf("1.5000", "122,572.99"), PlotOf("1,000.0000", "2,000,000.00")};
    DeclarationRequest request = RequestFor({false, false, ValuationMode::PlotTotal});
    request.decimalSeparator = '.';
    request.groupSeparator = ",";
    request.rates = {"0.95", "0.95", "0.95", "0.57", "2.43"};
    const auto lines = Lines(MakeScript(plots, request));
    EXPECT_EQ(LinesContaining(DeclarationLines(lines), "TAB1_A3"),
              (std::vector<std::string>{"Tab1.Fields.Item(\"TAB1_A3\").Value =\"1,5000\"",
                                        "Tab1.Fields.Item(\"TAB1_A3\").Value =\"1000,0000\""}));
    EXPECT_EQ(LinesContaining(DeclarationLines(lines), "TAB1_A4"),
              (std::vector<std::string>{"Tab1.Fields.Item(\"TAB1_A4\").Value =\"81715,33\"",
                                        "Tab1.Fields.Item(\"TAB1_A4\").Value =\"2000\""}));
    EXPECT_EQ(LinesContaining(AppendixLines(lines), "TAB1_A11"),
              (std::vector<std::string>{"Tab1.Fields.Item(\"TAB1_A11\").Value = 1.5000",
                                        "Tab1.Fields.Item(\"TAB1_A11\").Value = 1000.0000"}));
}

// The windows run under the user's locale, with which the C library writes
// "0,95": the script is the same byte for byte.
TEST(DeclarationScript, DoesNotFollowTheCLibrarysLocale) {
    const auto script = [] {
        LandRegister plots;
        Category(plots, 5) = {PlotOf("2,3911", "25 137,30", "05.07.2021"), PlotOf("0,5", "1000,55")};
        Category(plots, 1) = {PlotOf("1,5", "2500,10")};
        DeclarationRequest request = RequestFor(kPerPlotClarifying);
        request.rates = {"0,95", "0,95", "0,95", "0,57", "2,43"};
        const DeclarationScript made = MakeScript(plots, request);
        std::string text(made.lines.Text());
        for (const std::string& line : TaxAmountLines(made.totals, request.options, ',')) text += line + "\n";
        return text;
    };
    const std::string classic = script();
    EXPECT_NE(classic.find("Tab1.Fields.Item(\"TAB5_A5\").Value = 2.43\r\n"), std::string::npos) << classic;
    testing::ExpectTheSameUnderDecimalCommaLocales(classic, script);
}

// --- The helpers ---

TEST(NgoPerArea, UnitValuationOfOnePlot) {
    struct Case {
        const char* area;
        const char* valuation;
        ValuationMode mode;
        const char* expected;
    };
    const Case cases[] = {
        {"1.5", "3000.30", ValuationMode::PlotTotal, "2000.2"},
        {"2", "5", ValuationMode::PlotTotal, "2.5"},
        {"3", "100", ValuationMode::PlotTotal, "33.33"},
        {"4", "0.5", ValuationMode::PlotTotal, "0.13"},  // 0.125: the half goes up
        {"2", "50000.25", ValuationMode::PlotTotal, "25000.13"},
        {"2", "777.77", ValuationMode::PlotTotal, "388.89"},
        {"1", "1234567.89", ValuationMode::PlotTotal, "1234567.89"},
        {"1.5", "2500.10", ValuationMode::PerUnitArea, "2500.10"},
        {"0", "7", ValuationMode::PerUnitArea, "7"},
    };
    for (const Case& c : cases) {
        const std::optional<DeclarationNumber> unit =
            NgoPerArea(*PointFormNumber(c.area, kAreaDecimals), *PointFormNumber(c.valuation, kMoneyDecimals), c.mode);
        ASSERT_TRUE(unit) << c.area << " / " << c.valuation;
        EXPECT_EQ(unit->pointForm, c.expected) << c.area << " / " << c.valuation;
        EXPECT_EQ(unit->value, PointFormNumber(c.expected, kMoneyDecimals)->value) << "the value the script reads";
    }
    EXPECT_FALSE(NgoPerArea(*PointFormNumber("0", 4), *PointFormNumber("100", 2), ValuationMode::PlotTotal));
    EXPECT_FALSE(
        NgoPerArea(*PointFormNumber("0.0001", 4), *PointFormNumber("922337203685477", 2), ValuationMode::PlotTotal))
        << "beyond the range of the declaration's numbers";
}

TEST(AddResultFileLines, CreatesTheResultFileInTheTemporaryFolder) {
    ScriptLines lines;
    lines.Add("first");
    AddResultFileLines(lines, "C:\\Програма\\tmp");
    EXPECT_EQ(lines.Text(),
              "first\r\n"
              " Dim fso, tf\r\n"
              "  Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
              "  Set tf = fso.CreateTextFile(\"C:\\Програма\\tmp\\base_temp.txt\", True)\r\n");
    EXPECT_EQ(lines.Count(), 4u);
}

}  // namespace
}  // namespace zvit
