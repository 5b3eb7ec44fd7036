// Appendix 3 (J0138306), the minimum tax liability of the year before, with
// the declaration: valid, linked both ways, and its arithmetic recomputed
// from the written files alone.
#include "filing/tax_office_declaration.h"

#include "core/declaration_figures.h"
#include "core/errors.h"
#include "filing/tax_office_schemas.h"
#include "register_fixtures.h"
#include "support/declaration_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace zvit::filing {
namespace {

using namespace testing_fixtures;
using testing::BodyTexts;
using testing::ColumnCells;
using testing::ReadXml;

constexpr const char* kMinimumTaxSchema = "J0138306";
constexpr const char* kCommunityC = "UA05020070000012345";

// The demo register with what appendix 3 asks of a farmland plot: each
// its own cadastral number; an owned plot, rents, a right that ended
// within 2024 and one that began in it; the first arable plot is leased
// only from April 2025, after the МПЗ year.
LandRegister FarmRegister() {
    LandRegister plots = DemoRegister();
    int number = 0;
    for (TRillya& category : plots) {
        for (TZvit& plot : category)
            plot.Field(kCadastralNumber) = "6323555100:01:001:" + std::to_string(1000 + ++number);
    }
    TZvit& owned = Category(plots, 1)[2];
    owned.Field(kUseDocument) = "";
    owned.Field(kRent) = "1200,50";
    Category(plots, 2)[0].Field(kRightEnd) = "31.08.2024";
    Category(plots, 3)[0].Field(kContractDate) = "15.03.2024";
    Category(plots, 3)[0].Field(kRent) = "3000";
    return plots;
}

PaidTaxes Paid(std::initializer_list<std::pair<std::size_t, const char*>> rows) {
    PaidTaxes paid;
    for (const auto& [row, amount] : rows) paid.rows[row] = ReadPaidAmount(amount);
    return paid;
}

TaxOfficeFileSet MakeSet(LandRegister& plots, DeclarationOptions options, const PaidTaxes& paid, bool byCommunity,
                         const MinimumTaxRegister* lastYear = nullptr) {
    DeclarationRequest request = RequestFor(options);
    request.paidTaxes = paid;
    return MakeTaxOfficeDeclarations(plots, request, DemoFiler(), "18.12.2026", byCommunity, lastYear);
}

// A money or area text of the files in hundredths and ten-thousandths.
std::int64_t Kopecks(const std::string& text) { return Units(text) / 100; }
std::int64_t Optional(const std::map<int, std::string>& cells, int row, std::int64_t (*read)(const std::string&)) {
    return cells.contains(row) ? read(cells.at(row)) : 0;
}
std::int64_t Body(xmlDoc* document, const std::string& name) {
    const std::vector<std::string> texts = BodyTexts(document, name);
    return texts.empty() ? 0 : Kopecks(texts.at(0));
}

__extension__ typedef __int128 Wide;

// The МПЗ of a row from its cells: the valuation × K × months ÷ 12, or the
// least amount of 2024 (700 hryvnias a hectare, 1 400 where at least half is
// arable land) × area × months ÷ 12 where that is more, to the kopeck, half up.
std::int64_t LiabilityKopecks(std::int64_t valuationKopecks, std::int64_t kThousandths, int months,
                              std::int64_t areaUnits, bool mostlyArable) {
    const Wide formula = Wide{valuationKopecks} * kThousandths * months * 10;       // ÷ 120 000
    const Wide floor = Wide{mostlyArable ? 1400 : 700} * 100 * areaUnits * months;  // ÷ 120 000
    const Wide exact = std::max(formula, floor);
    return static_cast<std::int64_t>((exact + 60'000) / 120'000);
}

class MinimumTaxAppendixTest : public ::testing::Test {
protected:
    static testing::TaxOfficeSchemas& Schemas() {
        static testing::TaxOfficeSchemas schemas;
        return schemas;
    }
};

TEST_F(MinimumTaxAppendixTest, GoesWithEveryDeclarationValidAndLinkedBothWays) {
    const PaidTaxes paid = Paid({{0, "1500"}, {4, "300,25"}});
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        LandRegister plots = FarmRegister();
        const TaxOfficeFileSet set = MakeSet(plots, shape, paid, true);
        EXPECT_EQ(set.noMinimumTaxReason, "");
        ASSERT_EQ(set.declarations.size(), 3u) << testing::ShapeName(shape);
        for (const TaxOfficeDeclaration& written : set.declarations) {
            const std::string context = testing::ShapeName(shape) + ", " + written.community;
            ASSERT_TRUE(written.minimumTax) << context;
            EXPECT_EQ(Schemas().Errors(written.minimumTax->bytes, kMinimumTaxSchema), "") << context;
            EXPECT_EQ(Schemas().Errors(written.declaration.bytes, kDeclarationSchema), "") << context;
            EXPECT_EQ(Schemas().Errors(written.appendix.bytes, kAppendixSchema), "") << context;
            const std::string& declaration = written.declaration.bytes;
            for (const TaxOfficeFile* appendix : {&written.appendix, &*written.minimumTax}) {
                EXPECT_NE(declaration.find("<FILENAME>" + appendix->name + "</FILENAME>"), std::string::npos)
                    << context;
            }
            EXPECT_NE(written.minimumTax->bytes.find("<FILENAME>" + written.declaration.name + "</FILENAME>"),
                      std::string::npos)
                << context;
            EXPECT_NE(written.minimumTax->name.find("J0138306"), std::string::npos) << written.minimumTax->name;
            const auto parsed = ReadXml(declaration);
            EXPECT_EQ(BodyTexts(parsed.get(), "HD3"), std::vector<std::string>{"1"}) << context;
            // The МПЗ of the year before the reporting year.
            EXPECT_EQ(BodyTexts(ReadXml(written.minimumTax->bytes).get(), "HZY1"), std::vector<std::string>{"2024"});
        }
    }
}

// The tax office's arithmetic, from the files alone: each row's МПЗ, the
// table's totals, row 04 = 01 − 02 − 03 with 03 a fifth of the rent, the
// declaration's rows 04 (the positive difference, in the first quarter) and
// 05 (rows 03 and 04), and the communities' parts adding up to the general
// declaration's.
TEST_F(MinimumTaxAppendixTest, ItsArithmeticAddsUpFromTheFilesAlone) {
    // Paid little: a positive difference; paid much: none to add.
    for (const auto& [paid, raised] :
         {std::pair{Paid({{0, "1500"}, {9, "0,03"}}), true}, std::pair{Paid({{0, "900000"}}), false}}) {
        for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
            LandRegister plots = FarmRegister();
            const TaxOfficeFileSet set = MakeSet(plots, shape, paid, true);
            std::map<std::string, std::int64_t> communitySums;  // an amount's name to the communities' sum
            std::map<std::string, std::int64_t> general;
            for (const TaxOfficeDeclaration& written : set.declarations) {
                const std::string context = testing::ShapeName(shape) + ", " + written.community;
                const auto appendix = ReadXml(written.minimumTax->bytes);
                const auto column = [&](const char* g) {
                    return ColumnCells(appendix.get(), std::string("T1RXXXX") + g);
                };
                const auto owned = column("G3"), ownedShare = column("G4"), used = column("G5"),
                           usedShare = column("G6");
                const auto valuations = column("G7"), coefficients = column("G9"), months = column("G10");
                const auto liabilities = column("G11"), rents = column("G14");
                std::int64_t ownedSum = 0, usedSum = 0, liabilitySum = 0, rentSum = 0;
                for (const auto& [row, liability] : liabilities) {
                    const bool isOwned = owned.contains(row);
                    EXPECT_NE(isOwned, used.contains(row)) << context << " row " << row << ": owned or in use";
                    const std::int64_t area = isOwned ? Units(owned.at(row)) : Units(used.at(row));
                    const bool mostlyArable = Kopecks(isOwned ? ownedShare.at(row) : usedShare.at(row)) >= 5000;
                    EXPECT_EQ(Kopecks(liability),
                              LiabilityKopecks(Kopecks(valuations.at(row)), Units(coefficients.at(row)) / 10,
                                               std::stoi(months.at(row)), area, mostlyArable))
                        << context << " row " << row;
                    (isOwned ? ownedSum : usedSum) += area;
                    liabilitySum += Kopecks(liability);
                    rentSum += Optional(rents, row, Kopecks);
                }
                EXPECT_EQ(Units(BodyTexts(appendix.get(), "R002G3").at(0)), ownedSum) << context;
                EXPECT_EQ(Units(BodyTexts(appendix.get(), "R002G5").at(0)), usedSum) << context;
                EXPECT_EQ(Body(appendix.get(), "R002G11"), liabilitySum) << context;
                EXPECT_EQ(Body(appendix.get(), "R002G13"), liabilitySum) << context;
                EXPECT_EQ(Body(appendix.get(), "R002G14"), rentSum) << context;
                EXPECT_EQ(Body(appendix.get(), "R01G3"), liabilitySum) << context;
                std::int64_t paidSum = 0;
                for (const PaidTaxRow& row : kPaidTaxRows) paidSum += Body(appendix.get(), row.code);
                EXPECT_EQ(Body(appendix.get(), "R02G3"), paidSum) << context;
                const std::int64_t difference = Body(appendix.get(), "R04G3");
                EXPECT_EQ(difference, liabilitySum - paidSum - Body(appendix.get(), "R03G3")) << context;

                const auto declaration = ReadXml(written.declaration.bytes);
                const std::int64_t raise = Body(declaration.get(), "R04G7");
                if (written.community.empty()) {
                    EXPECT_EQ(raise, std::max<std::int64_t>(difference, 0)) << context;
                    EXPECT_EQ(Body(appendix.get(), "R03G3"), (rentSum * 20 + 50) / 100) << context;
                }
                EXPECT_EQ(Body(declaration.get(), "R05G6"), Body(declaration.get(), "R03G6") + raise) << context;
                EXPECT_EQ(Body(declaration.get(), "R05G7"), Body(declaration.get(), "R03G7") + raise) << context;
                for (const char* g : {"8", "9", "10"}) {
                    EXPECT_EQ(Body(declaration.get(), std::string("R05G") + g),
                              Body(declaration.get(), std::string("R03G") + g))
                        << context;
                }
                std::map<std::string, std::int64_t> amounts = {{"R01G3", liabilitySum},
                                                               {"R02G3", paidSum},
                                                               {"R03G3", Body(appendix.get(), "R03G3")},
                                                               {"R04G3", difference},
                                                               {"R04G7", raise}};
                for (const PaidTaxRow& row : kPaidTaxRows) amounts[row.code] = Body(appendix.get(), row.code);
                for (const auto& [name, amount] : amounts)
                    (written.community.empty() ? general : communitySums)[name] += amount;
            }
            EXPECT_EQ(communitySums, general) << testing::ShapeName(shape);
            EXPECT_EQ(general["R04G7"] > 0, raised) << testing::ShapeName(shape);
            EXPECT_GT(general["R01G3"], 0) << testing::ShapeName(shape);
        }
    }
}

TEST_F(MinimumTaxAppendixTest, WithoutTheTaxesPaidThereIsNoneAndTheReasonIsSaid) {
    LandRegister plots = FarmRegister();
    const TaxOfficeFileSet set = MakeSet(plots, {}, {}, true);
    EXPECT_NE(set.noMinimumTaxReason.find("Додаток 3 не створено"), std::string::npos) << set.noMinimumTaxReason;
    EXPECT_NE(set.noMinimumTaxReason.find("2024"), std::string::npos) << set.noMinimumTaxReason;
    for (const TaxOfficeDeclaration& written : set.declarations) {
        EXPECT_FALSE(written.minimumTax);
        const auto declaration = ReadXml(written.declaration.bytes);
        EXPECT_TRUE(BodyTexts(declaration.get(), "HD3").empty());
        EXPECT_TRUE(BodyTexts(declaration.get(), "R04G7").empty());
        EXPECT_EQ(written.declaration.bytes.find("J0138306"), std::string::npos) << "no link to a missing appendix";
    }
}

// Last year's register still holds the plots given up during that year: a
// community of those alone gets a declaration of its own, which carries its
// part of the difference.
TEST_F(MinimumTaxAppendixTest, TakesLastYearsRegisterWhereOneIsGiven) {
    LandRegister plots = FarmRegister();
    LandRegister lastYear = FarmRegister();
    TZvit givenUp = PlotIn(kCommunityC, "12", "600000");
    givenUp.Field(kCadastralNumber) = "6323555100:01:001:9999";
    Category(lastYear, 1).push_back(givenUp);
    MinimumTaxRegister source{lastYear, "Реєстр 2024.xlsx"};
    const TaxOfficeFileSet set = MakeSet(plots, {}, Paid({{0, "10"}}), true, &source);
    ASSERT_EQ(set.declarations.size(), 4u);
    const TaxOfficeDeclaration& onlyLastYear = set.declarations.back();
    EXPECT_EQ(onlyLastYear.community, kCommunityC);
    EXPECT_EQ(onlyLastYear.plots, 0u);
    ASSERT_TRUE(onlyLastYear.minimumTax);
    EXPECT_EQ(Schemas().Errors(onlyLastYear.declaration.bytes, kDeclarationSchema), "");
    const auto appendix = ReadXml(onlyLastYear.minimumTax->bytes);
    EXPECT_EQ(ColumnCells(appendix.get(), "T1RXXXXG2S"), (std::map<int, std::string>{{1, "6323555100:01:001:9999"}}));
    EXPECT_GT(Body(ReadXml(onlyLastYear.declaration.bytes).get(), "R04G7"), 0);

    // Its values the МПЗ cannot take are named with the workbook and the cell.
    Category(source.plots, 2)[0].Field(kRightEnd) = "31.08.2023";
    Category(source.plots, 2)[0].sheetRow = 9;
    try {
        MakeSet(plots, {}, Paid({{0, "10"}}), false, &source);
        FAIL() << "last year's end date of 2023 taken";
    } catch (const DeclarationProblems&) {
        FAIL() << "refused as a problem of the register opened";
    } catch (const UserError& error) {
        EXPECT_NE(std::string(error.what()).find("Реєстр 2024.xlsx"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("клітинка M9"), std::string::npos) << error.what();
    }
}

TEST_F(MinimumTaxAppendixTest, AValueTheLiabilityCannotTakeStopsTheFilesAsTheDeclarationsOwnDo) {
    LandRegister plots = FarmRegister();
    Category(plots, 2)[0].Field(kCadastralNumber) = "";
    Category(plots, 4)[0].Field(kRent) = "сто";
    try {
        MakeSet(plots, {}, Paid({{0, "10"}}), false);
        FAIL() << "no problem";
    } catch (const DeclarationProblems& problems) {
        ASSERT_EQ(problems.Problems().size(), 2u) << problems.what();
        EXPECT_EQ(problems.Problems()[0].field, kCadastralNumber);
        EXPECT_EQ(problems.Problems()[1].field, kRent);
    }
    // Without appendix 3 neither stops the declaration.
    EXPECT_NO_THROW(MakeSet(plots, {}, {}, false));
}

TEST_F(MinimumTaxAppendixTest, ARegisterAtTheEdgesValidates) {
    LandRegister onePlot;
    TZvit plot = PlotIn(kCommunityA, "0,0001", "0,01");
    Category(onePlot, 2) = {plot};
    const TaxOfficeFileSet one = MakeSet(onePlot, {}, Paid({{0, "0"}}), true);
    for (const TaxOfficeDeclaration& written : one.declarations) {
        EXPECT_EQ(Schemas().Errors(written.minimumTax->bytes, kMinimumTaxSchema), "") << "one plot";
    }
    LandRegister large;
    for (int k = 1; k <= kCategoryCount; ++k) {
        TRillya& category = Category(large, k);
        for (int i = 0; i < 20'000; ++i) {
            TZvit each = PlotIn(i % 2 ? kCommunityA : kCommunityB, "1,2345", "28543,21");
            each.Field(kCadastralNumber) = "6323555100:0" + std::to_string(k) + ":" + std::to_string(100 + i / 1000) +
                                           ":" + std::to_string(1000 + i % 1000);
            category.push_back(std::move(each));
        }
    }
    DeclarationOptions perPlot;
    perPlot.grouped = false;
    const TaxOfficeFileSet set = MakeSet(large, perPlot, Paid({{0, "100000"}}), false);
    EXPECT_EQ(Schemas().Errors(set.declarations.at(0).minimumTax->bytes, kMinimumTaxSchema), "") << "100 000 plots";
}

}  // namespace
}  // namespace zvit::filing
