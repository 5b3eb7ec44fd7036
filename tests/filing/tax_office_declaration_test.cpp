#include "filing/tax_office_declaration.h"

#include "core/declaration_figures.h"
#include "core/declaration_preview.h"
#include "core/errors.h"
#include "filing/tax_office_schemas.h"
#include "register_fixtures.h"
#include "support/declaration_shapes.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

namespace zvit::filing {
namespace {

using testing::BodyTexts;
using testing::ColumnCells;
using testing::ReadXml;

using namespace testing_fixtures;

class TaxOfficeFilesTest : public ::testing::Test {
protected:
    static testing::TaxOfficeSchemas& Schemas() {
        static testing::TaxOfficeSchemas schemas;
        return schemas;
    }

    static void ExpectValid(const TaxOfficeDeclaration& declaration, const std::string& context) {
        EXPECT_EQ(Schemas().Errors(declaration.declaration.bytes, kDeclarationSchema), "") << context;
        EXPECT_EQ(Schemas().Errors(declaration.appendix.bytes, kAppendixSchema), "") << context;
    }
};

TEST_F(TaxOfficeFilesTest, EveryShapeValidatesAgainstTheSchemas) {
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        const auto declarations = Make(DemoRegister(), shape);
        ASSERT_EQ(declarations.size(), 3u) << testing::ShapeName(shape);
        for (const TaxOfficeDeclaration& declaration : declarations) {
            ExpectValid(declaration, testing::ShapeName(shape) + ", " + declaration.community);
        }
    }
}

// The tax office's own arithmetic, from the files alone: each row's year is
// its quarters, a whole-year row's tax is area × valuation × rate, the
// totals are the sums of the rows, and the appendix's areas add up.
TEST_F(TaxOfficeFilesTest, FiguresAddUpFromTheFilesAlone) {
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        for (const TaxOfficeDeclaration& written : Make(DemoRegister(), shape)) {
            const std::string context = testing::ShapeName(shape) + ", " + written.community;
            const auto declaration = ReadXml(written.declaration.bytes);
            std::array<std::int64_t, 5> totals{};  // the year, then the quarters
            for (const char* table : {"T11", "T12", "T13", "T14", "T21"}) {
                const auto column = [&](int g) {
                    return ColumnCells(declaration.get(), table + ("RXXXXG" + std::to_string(g)));
                };
                const auto areas = column(3), valuations = column(4), rates = column(5), years = column(6);
                std::array<std::map<int, std::string>, 4> quarters = {column(7), column(8), column(9), column(10)};
                for (const auto& [row, year] : years) {
                    std::int64_t sum = 0;
                    for (std::size_t q = 0; q < 4; ++q) {
                        const std::int64_t quarter = quarters[q].contains(row) ? Units(quarters[q].at(row)) : 0;
                        sum += quarter;
                        totals[q + 1] += quarter;
                    }
                    EXPECT_EQ(Units(year), sum) << context << ", " << table << " row " << row;
                    totals[0] += Units(year);
                    if (quarters[0].contains(row)) {
                        EXPECT_EQ(Units(year),
                                  TaxUnits(Units(areas.at(row)), Units(valuations.at(row)), Units(rates.at(row))))
                            << context << ", " << table << " row " << row;
                    }
                }
            }
            for (std::size_t i = 0; i < totals.size(); ++i) {
                EXPECT_EQ(Units(BodyTexts(declaration.get(), "R03G" + std::to_string(6 + i)).at(0)), totals[i])
                    << context << ", R03G" << 6 + i;
            }
            const auto appendix = ReadXml(written.appendix.bytes);
            for (const std::string table : {"T11", "T12", "T13", "T14", "T21"}) {
                const auto areas = ColumnCells(appendix.get(), table + "RXXXXG11");
                if (areas.empty()) continue;
                const std::int64_t sum =
                    std::accumulate(areas.begin(), areas.end(), std::int64_t{0},
                                    [](std::int64_t s, const auto& cell) { return s + Units(cell.second); });
                EXPECT_EQ(Units(BodyTexts(appendix.get(), "R0" + table.substr(1) + "G11").at(0)), sum) << context;
            }
        }
    }
}

// The tax office names both files' tables after the form's rows (1.1 рілля …
// 2.1 землі водного фонду): a table's area in the declaration is the total of
// the appendix's table of the same name, and it is the category's.
TEST_F(TaxOfficeFilesTest, EachTableHoldsItsCategoryInTheDeclarationAndTheAppendixAlike) {
    LandRegister plots;
    const std::array<const char*, kCategoryCount> areas = {"1,1", "2,2", "3,3", "4,4", "5,5"};
    for (int k = 1; k <= kCategoryCount; ++k) {
        Category(plots, k) = {PlotIn(kCommunityA, areas[static_cast<std::size_t>(k - 1)], "1000")};
    }
    const std::array<const char*, kCategoryCount> tables = {"T11", "T12", "T13", "T14", "T21"};
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        const TaxOfficeDeclaration written = Make(plots, shape, false).at(0);
        const auto declaration = ReadXml(written.declaration.bytes);
        const auto appendix = ReadXml(written.appendix.bytes);
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const std::string table = tables[i];
            const std::string area = std::string(areas[i]).replace(1, 1, ".") + "000";
            EXPECT_EQ(ColumnCells(declaration.get(), table + "RXXXXG3"), (std::map<int, std::string>{{1, area}}))
                << testing::ShapeName(shape) << ", " << table;
            EXPECT_EQ(BodyTexts(appendix.get(), "R0" + table.substr(1) + "G11"), std::vector<std::string>{area})
                << testing::ShapeName(shape) << ", " << table;
        }
    }
}

TEST_F(TaxOfficeFilesTest, ByCommunityTheGeneralDeclarationHoldsEveryPlotAndEachCommunityItsOwn) {
    const auto declarations = Make(DemoRegister(), {});
    ASSERT_EQ(declarations.size(), 3u);
    EXPECT_EQ(declarations[0].community, "");
    EXPECT_EQ(declarations[0].plots, 8u);
    EXPECT_EQ(declarations[1].community, kCommunityA);
    EXPECT_EQ(declarations[1].plots, 4u);
    EXPECT_EQ(declarations[2].community, kCommunityB);
    EXPECT_EQ(declarations[2].plots, 4u);

    const auto general = ReadXml(declarations[0].declaration.bytes);
    EXPECT_EQ(BodyTexts(general.get(), "HZG"), std::vector<std::string>{"1"});
    EXPECT_EQ(BodyTexts(general.get(), "HKATOTTG"), std::vector<std::string>{testing::CompleteFirmCard().katottg});
    for (std::size_t i = 1; i < declarations.size(); ++i) {
        const auto community = ReadXml(declarations[i].declaration.bytes);
        EXPECT_TRUE(BodyTexts(community.get(), "HZG").empty());
        EXPECT_EQ(BodyTexts(community.get(), "HKATOTTG"), std::vector<std::string>{declarations[i].community});
        const auto appendix = ReadXml(declarations[i].appendix.bytes);
        for (const char* table : {"T11", "T12", "T13", "T14", "T21"}) {
            for (const auto& [row, code] : ColumnCells(appendix.get(), table + std::string("RXXXXG10S"))) {
                EXPECT_EQ(code, declarations[i].community) << table << " row " << row;
            }
        }
    }
    // Each declaration of the period has its own number, and so its own file names.
    std::set<std::string> names;
    for (const auto& declaration : declarations) {
        names.insert(declaration.declaration.name);
        names.insert(declaration.appendix.name);
    }
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(TaxOfficeFilesTest, FilesAreNamedByTheRuleAndLinkedBothWays) {
    DeclarationOptions clarifying;
    clarifying.clarifying = true;
    const TaxOfficeDeclaration written = Make(DemoRegister(), clarifying, false).at(0);
    // Region 05, district 02, the code in 10 digits, the form, version 06,
    // a clarifying one (3), type 00, the first of the year, a year (5),
    // December, 2025, tax office 0502.
    EXPECT_EQ(written.declaration.name, "05020032145678J0103806300000000151220250502.xml");
    EXPECT_EQ(written.appendix.name, "05020032145678J0138106300000000151220250502.xml");
    EXPECT_NE(written.declaration.bytes.find("<FILENAME>" + written.appendix.name + "</FILENAME>"), std::string::npos);
    EXPECT_NE(written.appendix.bytes.find("<FILENAME>" + written.declaration.name + "</FILENAME>"), std::string::npos);
    const auto declaration = ReadXml(written.declaration.bytes);
    EXPECT_EQ(BodyTexts(declaration.get(), "HZU"), std::vector<std::string>{"1"});
    EXPECT_TRUE(BodyTexts(declaration.get(), "HZ").empty());
}

TEST_F(TaxOfficeFilesTest, TextsArriveWholeInCodePage1251) {
    const TaxOfficeDeclaration written = Make(DemoRegister(), {}, false).at(0);
    const std::string& bytes = written.appendix.bytes;
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", 0), 0u);
    EXPECT_NE(bytes.find("\xEF\xE0\xF1\xEE\xE2\xE8\xF9\xE0"), std::string::npos) << "«пасовища» in code page 1251";
    EXPECT_NE(bytes.find("&#8467;"), std::string::npos) << "ℓ, which the code page lacks";
    const auto appendix = ReadXml(bytes);
    EXPECT_EQ(ColumnCells(appendix.get(), "T11RXXXXG3S").at(1), "Договір \"Оренда\" №7 & <Б>\r\nℓ");
    EXPECT_EQ(ColumnCells(appendix.get(), "T11RXXXXG4D").at(1), "01042025");
    const auto declaration = ReadXml(written.declaration.bytes);
    EXPECT_EQ(BodyTexts(declaration.get(), "HNAME"), std::vector<std::string>{DemoFiler().name});
}

TEST_F(TaxOfficeFilesTest, RegistersAtTheEdgesValidate) {
    LandRegister onePlot;
    Category(onePlot, 5) = {PlotIn(kCommunityA, "0,0001", "0,01")};
    for (const bool grouped : {true, false}) {
        DeclarationOptions options;
        options.grouped = grouped;
        for (const auto& declaration : Make(onePlot, options)) ExpectValid(declaration, "one plot");
    }
    // The largest files: a row per plot in both. (The schemas' checks of
    // unique row numbers make this the slowest test of the program.)
    LandRegister large;
    for (int k = 1; k <= kCategoryCount; ++k) {
        Category(large, k).assign(20'000, PlotIn(k % 2 ? kCommunityA : kCommunityB, "1,2345", "28543,21"));
    }
    DeclarationOptions perPlot;
    perPlot.grouped = false;
    ExpectValid(Make(large, perPlot, false).at(0), "100 000 plots");

    // The longest region code every validator takes, and figures past what
    // M.E.Doc's doubles keep, which the files write out exactly.
    LandRegister wide;
    Category(wide, 1) = {PlotIn(kCommunityA, "150000000000", "300000000000,02")};
    Category(wide, 1)[0].Field(kRegionCode) = "-" + std::string(18, '9');
    for (const auto& declaration : Make(wide, perPlot, false)) {
        ExpectValid(declaration, "the widest values");
        EXPECT_EQ(ColumnCells(ReadXml(declaration.declaration.bytes).get(), "T11RXXXXG3").at(1), "150000000000.0000");
        EXPECT_EQ(ColumnCells(ReadXml(declaration.appendix.bytes).get(), "T11RXXXXG9").at(1),
                  "-" + std::string(18, '9'));
    }
}

// The appendix takes the region code as the check reads it: without the
// blanks and control characters at its ends, which XML could not carry.
TEST_F(TaxOfficeFilesTest, TheRegionCodeGoesWithoutControlsAtItsEnds) {
    LandRegister plots;
    Category(plots, 1) = {PlotIn(kCommunityA, "1", "1000")};
    Category(plots, 1)[0].Field(kRegionCode) = std::string("\0\0\t05 \x01", 7);
    for (const auto& declaration : Make(plots, {}, false)) {
        ExpectValid(declaration, "a region code between control characters");
        EXPECT_EQ(ColumnCells(ReadXml(declaration.appendix.bytes).get(), "T11RXXXXG9").at(1), "05");
    }
}

// The files are written for the form J0103806 and the years its schemas take
// (DGYear: up to 2099), and say so of any other year before reading a figure.
TEST_F(TaxOfficeFilesTest, TheReportingYearIsOneTheFormAndItsSchemasTake) {
    DeclarationRequest last = RequestFor({});
    last.year = "2099";
    LandRegister plots = DemoRegister();
    const TaxOfficeDeclaration written =
        MakeTaxOfficeDeclarations(plots, last, DemoFiler(), "18.12.2026", false).declarations.at(0);
    ExpectValid(written, "2099");
    EXPECT_EQ(BodyTexts(ReadXml(written.declaration.bytes).get(), "HZY"), std::vector<std::string>{"2099"});
    EXPECT_NE(written.declaration.name.find("12"
                                            "2099"),
              std::string::npos)
        << written.declaration.name;

    const std::pair<const char*, const char*> refused[] = {
        {"2100", "Файли для податкової за 2100 рік не створити: її схеми беруть роки лише до 2099."},
        {"9999", "Файли для податкової за 9999 рік не створити: її схеми беруть роки лише до 2099."},
        {"2024",
         "Файли для податкової програма пише за формою J0103806, чинною з 2025 року; за 2024 рік декларацію "
         "подають через M.E.Doc."},
    };
    // The refusal of the year; a register the files could not take besides is not read.
    const auto refusalOf = [](const auto& make) -> std::string {
        try {
            make();
        } catch (const DeclarationProblems& problems) {
            return std::string("the register's problems: ") + problems.what();
        } catch (const UserError& error) {
            return error.what();
        }
        return "no refusal";
    };
    for (const auto& [year, message] : refused) {
        DeclarationRequest request = RequestFor({});
        request.year = year;
        request.form = &FormOfYear(year);
        LandRegister faulty = DemoRegister();
        Category(faulty, 1)[0].Field(kArea) = "abc";
        EXPECT_EQ(refusalOf([&] { MakeTaxOfficeDeclarations(faulty, request, DemoFiler(), "18.12.2026", false); }),
                  message);
        request.destination = Destination::TaxOffice;
        EXPECT_EQ(refusalOf([&] { ReadDeclarationFigures(faulty, request); }), message) << "the check";
    }
}

TEST_F(TaxOfficeFilesTest, WhatTheFilesCannotTakeIsRefusedBeforeAnyIsMade) {
    struct Case {
        const char* name;
        int field;
        std::string value;
    };
    const Case cases[] = {
        {"a region code that is no number", kRegionCode, "Вінницька"},
        {"a date of a year the tax office does not take", kRegistrationDate, "01.01.1850"},
        {"a date of a year of three digits", kContractDate, "01.4.0202"},
        {"a control character", kRegistrationNumber,
         "48\x01"
         "15"},
        {"U+FFFE, which XML cannot carry either", kUseDocument, "ДО-\xEF\xBF\xBE"},
        {"U+FFFF in the ownership document", kOwnershipDocument, "ЯЯ\xEF\xBF\xBF"},
        {"a КОАТУУ code", kKoatuuCode, "6323555100"},
        // More digits than a schema validator need take: libxml2 refuses 25.
        {"a region code of 19 digits", kRegionCode, std::string(19, '7')},
        {"a region code of 25 digits", kRegionCode, "-" + std::string(25, '1')},
    };
    for (const Case& c : cases) {
        LandRegister plots = DemoRegister();
        Category(plots, 2)[0].Field(c.field) = c.value;
        try {
            Make(plots, {});
            ADD_FAILURE() << c.name << ": no problem";
        } catch (const DeclarationProblems& problems) {
            ASSERT_EQ(problems.Problems().size(), 1u) << c.name << ": " << problems.what();
            EXPECT_EQ(problems.Problems()[0].category, 2) << c.name;
            EXPECT_EQ(problems.Problems()[0].plot, 1) << c.name;
            EXPECT_EQ(problems.Problems()[0].field, c.field) << c.name;
        }
    }
}

TEST_F(TaxOfficeFilesTest, ACategoryOfMoreRowsThanATableTakesIsAProblemNamingItsCount) {
    LandRegister plots;
    Category(plots, 1).assign(kTaxOfficeTableRows + 1, PlotIn(kCommunityA, "1", "1000"));
    try {
        Make(plots, {});
        FAIL() << "no problem";
    } catch (const DeclarationProblems& problems) {
        ASSERT_EQ(problems.Problems().size(), 1u);
        EXPECT_EQ(problems.Problems()[0].text, "100000 ділянок");
        EXPECT_NE(std::string(problems.what()).find("99999"), std::string::npos) << problems.what();
    }
}

TEST_F(TaxOfficeFilesTest, AFormOrFirmWithoutTheTaxOfficesSchemaOrAnIncompleteCardIsRefused) {
    LandRegister plots = DemoRegister();
    DeclarationRequest earlier = RequestFor({});
    earlier.year = "2024";
    earlier.form = &kVersion05;
    EXPECT_THROW(MakeTaxOfficeDeclarations(plots, earlier, DemoFiler(), "18.12.2026", false), UserError);
    DeclarationRequest individual = RequestFor({});
    individual.formPrefix = "F";
    EXPECT_THROW(MakeTaxOfficeDeclarations(plots, individual, DemoFiler(), "18.12.2026", false), UserError);

    Filer withoutKved = DemoFiler();
    withoutKved.card.kved.clear();
    Filer badTaxCode = DemoFiler();
    badTaxCode.taxCode = "3214";
    Filer controlInName = DemoFiler();
    controlInName.name = "ТОВ \x01Колос";
    for (const auto& [filer, named] : {std::pair{withoutKved, "КВЕД"}, std::pair{badTaxCode, "ЄДРПОУ"},
                                       std::pair{controlInName, "назва підприємства"}}) {
        EXPECT_FALSE(FilerFaults(filer).empty()) << named << ": the check names it before the writing";
        try {
            MakeTaxOfficeDeclarations(plots, RequestFor({}), filer, "18.12.2026", false);
            ADD_FAILURE() << named << ": not refused";
        } catch (const UserError& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

// An area cell that stores 2,5 under a format that shows nothing or a dash:
// its figure is no left-out one, so its row carries it wherever its tax does.
TEST_F(TaxOfficeFilesTest, AnAreaStoredUnderAFormatThatShowsNothingIsInItsRow) {
    for (const char* shown : {"", "-"}) {
        LandRegister plots;
        TZvit plot = PlotIn(kCommunityA, shown, "30000");
        plot.StoredFigure(kArea) = "2.5";
        Category(plots, 1) = {plot};
        for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
            const auto declaration = ReadXml(Make(plots, shape, false).at(0).declaration.bytes);
            EXPECT_EQ(ColumnCells(declaration.get(), "T11RXXXXG3"), (std::map<int, std::string>{{1, "2.5000"}}))
                << testing::ShapeName(shape) << ", shown «" << shown << "»";
        }
    }
}

// The tax is paid per community: by community, each amount of the general
// declaration is the sum of the communities', to the kopeck, grouped too.
TEST_F(TaxOfficeFilesTest, ByCommunityTheGeneralAmountsAreTheSumsOfTheCommunities) {
    LandRegister plots;
    Category(plots, 1) = {PlotIn(kCommunityA, "1", "0,50"), PlotIn(kCommunityB, "1", "0,50")};
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        DeclarationRequest request = RequestFor(shape);
        request.rates[0] = "1,00";
        LandRegister copy = plots;
        const auto declarations =
            MakeTaxOfficeDeclarations(copy, request, DemoFiler(), "18.12.2026", true).declarations;
        ASSERT_EQ(declarations.size(), 3u);
        for (const char* amount : {"R03G6", "R03G7", "R03G8", "R03G9", "R03G10"}) {
            std::int64_t communities = 0;
            for (std::size_t i = 1; i < declarations.size(); ++i) {
                communities += Units(BodyTexts(ReadXml(declarations[i].declaration.bytes).get(), amount).at(0));
            }
            EXPECT_EQ(Units(BodyTexts(ReadXml(declarations[0].declaration.bytes).get(), amount).at(0)), communities)
                << testing::ShapeName(shape) << ", " << amount;
        }
    }
}

// A plot's own rate (column O) puts it into a row of that rate, grouped or
// per plot; every row's tax is its area × unit valuation × rate, and the
// files say what the preview's tables say, the valuations indexed once.
TEST_F(TaxOfficeFilesTest, EachPlotsOwnRateAndTheIndexedValuationReachTheFilesAsThePreviewShowsThem) {
    LandRegister plots;
    TZvit mountain = PlotIn(kCommunityA, "2", "60000");
    mountain.Field(kPlotRate) = "0,57";
    TZvit closedGround = PlotIn(kCommunityA, "1,5", "60000");
    closedGround.Field(kPlotRate) = "6,33";
    TZvit alsoMountain = PlotIn(kCommunityA, "3", "60000");
    alsoMountain.Field(kPlotRate) = "0.57";
    Category(plots, 1) = {PlotIn(kCommunityA, "1", "60000"), mountain, closedGround, alsoMountain,
                          PlotIn(kCommunityA, "4", "30000")};
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        DeclarationRequest request = RequestFor(shape);
        request.indexation.declaration = *ValuationIndex::Read("1,051*1,12");
        LandRegister copy = plots;
        const TaxOfficeDeclaration written =
            MakeTaxOfficeDeclarations(copy, request, DemoFiler(), "18.12.2026", false).declarations.at(0);
        const std::string context = testing::ShapeName(shape);
        const auto declaration = ReadXml(written.declaration.bytes);
        const auto areas = ColumnCells(declaration.get(), "T11RXXXXG3");
        const auto valuations = ColumnCells(declaration.get(), "T11RXXXXG4");
        const auto rates = ColumnCells(declaration.get(), "T11RXXXXG5");
        const auto years = ColumnCells(declaration.get(), "T11RXXXXG6");
        for (const auto& [row, year] : years) {
            EXPECT_EQ(Units(year), TaxUnits(Units(areas.at(row)), Units(valuations.at(row)), Units(rates.at(row))))
                << context << " row " << row;
        }
        std::multiset<std::string> rateOfRows;
        for (const auto& [row, rate] : rates) rateOfRows.insert(rate);
        EXPECT_EQ(rateOfRows.count("6.33"), 1u) << context;
        EXPECT_EQ(rateOfRows.count("0.57"), shape.grouped && shape.valuation == ValuationMode::PerUnitArea ? 1u : 2u)
            << context << ": the two mountain plots share a row where their unit valuations are alike";

        request.destination = Destination::TaxOffice;
        const DeclarationPreview preview(plots, request);
        const DeclarationTables& tables = preview.Tables();
        const LandCategory& arable = kLandCategories[0];
        ASSERT_EQ(tables.LandTableRowCount(arable), rates.size()) << context;
        TableRow row;
        for (std::size_t number = 1; number <= rates.size(); ++number) {
            tables.MakeLandTableRow(arable, number, row);
            const int at = static_cast<int>(number);
            EXPECT_EQ(*PlainNumber(row[TableColumn::A4].value), *PlainNumber(valuations.at(at))) << context;
            EXPECT_EQ(*PlainNumber(row[TableColumn::A5].value), *PlainNumber(rates.at(at))) << context;
        }
    }
    // 60 000 a hectare × 1,17712 = 70 627,20, in total-value mode 30 000 × 1,17712.
    DeclarationRequest perUnit = RequestFor({false, false, ValuationMode::PerUnitArea});
    perUnit.indexation.declaration = *ValuationIndex::Read("1,051*1,12");
    LandRegister copy = plots;
    const auto written = MakeTaxOfficeDeclarations(copy, perUnit, DemoFiler(), "18.12.2026", false).declarations.at(0);
    EXPECT_EQ(ColumnCells(ReadXml(written.declaration.bytes).get(), "T11RXXXXG4").at(1), "70627.20");
}

}  // namespace
}  // namespace zvit::filing
