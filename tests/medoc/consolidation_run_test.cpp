#include "medoc/consolidation_run.h"
#include "declarations_fixture.h"
#include "support/recording_busy_indicator.h"

#include <algorithm>

namespace zvit::medoc::testing {
namespace {

using zvit::testing::RecordingBusyIndicator;

const Json kNoRows = Json::array();
// A row of the list as the window hands it over, of a declaration the test never reaches.
const DeclarationListRow kTickedRow{"1", "01.12.2024", "Вірний", "1234", "7", "J0103803"};

class ConsolidationTest : public DeclarationsTest {
protected:
    // Lists the year and ticks the declarations of these codes, as the window does.
    ConsolidationOutcome Consolidate(const std::vector<std::int64_t>& ticked, const std::string& year = "2024") {
        DeclarationRows listed;
        EXPECT_EQ(ListDeclarations(Session(), year, listed), ListingOutcome::Listed);
        std::vector<DeclarationListRow> rows;
        for (const DeclarationListRow& row : listed.rows) {
            if (std::find(ticked.begin(), ticked.end(), std::stoll(row.code)) != ticked.end()) rows.push_back(row);
        }
        EXPECT_EQ(rows.size(), ticked.size());
        return RunConsolidation(Session(), busy_, year, rows);
    }

    // The consolidated declaration and appendix, checked for their forms, period and link.
    std::pair<Json, Json> Made(const ConsolidationOutcome& outcome, const DeclarationForm& form = kVersion03) {
        EXPECT_EQ(outcome.end, ConsolidationEnd::Created);
        const Json declaration = Stored(outcome.declarationCode);
        const Json appendix = Stored(outcome.appendixCode);
        EXPECT_EQ(declaration["form"], form.DeclarationCode("J"));
        EXPECT_EQ(appendix["form"], form.AppendixCode("J"));
        EXPECT_EQ(outcome.form, form.DeclarationCode("J"));
        EXPECT_EQ(declaration["period"], "01.12.2024");
        EXPECT_EQ(appendix["period"], "01.12.2024");
        EXPECT_EQ(appendix["idparent"], std::stoll(outcome.declarationCode));
        return {declaration, appendix};
    }

    // The run of the declaration is refused before anything is made, in
    // words that name `named` ("{code}" standing for its card).
    void ExpectRefusedNaming(std::int64_t declaration, std::string named) {
        if (const auto at = named.find("{code}"); at != std::string::npos) {
            named.replace(at, 6, std::to_string(declaration));
        }
        const auto before = standin::Store(StorePath()).DocumentCodes(std::nullopt);
        try {
            Consolidate({declaration});
            ADD_FAILURE() << "consolidated: " << named;
        } catch (const UserError& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Нічого не створено."), std::string::npos) << error.what();
        }
        EXPECT_FALSE(busy_.visible);
        EXPECT_EQ(standin::Store(StorePath()).DocumentCodes(std::nullopt), before);
    }

    RecordingBusyIndicator busy_;
};

TEST(TrimToOleStr, TrimsControlsAndKeepsOnlyWhatTheCodePageHolds) {
    EXPECT_EQ(TrimToOleStr("\t 01.12.2024\r\n"), "01.12.2024");
    EXPECT_EQ(TrimToOleStr(" землі водного фонду "), "землі водного фонду");
    EXPECT_EQ(TrimToOleStr("Ґрунт № 5 ≈ 7"), "Ґрунт № 5 ? 7");
}

TEST_F(ConsolidationTest, PlotsOfTheSameRegionAndKoatuuCodesBecomeOneAppendixRow) {
    const auto first = SeedDeclaration("01.12.2024");
    SeedAppendix(first, {{"TAB1",
                          {AppendixRow(1, "05", "0520610100", "1,5"), AppendixRow(1, "05", "0520610200", 2),
                           AppendixRow(1, "12", "0520610100", 0.5)}}});
    const auto second = SeedDeclaration("01.12.2024");
    SeedAppendix(second, {{"TAB1", {AppendixRow(1, "05", "0520610100", 2.25)}},
                          {"TAB3", {AppendixRow(3, "05", "0520610100", "0,75")}}});

    const auto [declaration, appendix] = Made(Consolidate({first, second}));
    EXPECT_EQ(appendix["tables"]["TAB1"],
              Json::parse(R"([{"TAB1_A2":"рілля","TAB1_A9":"05","TAB1_A10":"0520610100","TAB1_A11":3.75},
                              {"TAB1_A2":"рілля","TAB1_A9":"05","TAB1_A10":"0520610200","TAB1_A11":2},
                              {"TAB1_A2":"рілля","TAB1_A9":"12","TAB1_A10":"0520610100","TAB1_A11":0.5}])"));
    // Pastures stay in their data set.
    EXPECT_EQ(appendix["tables"]["TAB3"],
              Json::parse(R"([{"TAB3_A2":"пасовища","TAB3_A9":"05","TAB3_A10":"0520610100","TAB3_A11":0.75}])"));
    for (const char* table : {"TAB2", "TAB4", "TAB5"}) EXPECT_EQ(appendix["tables"][table], kNoRows) << table;
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ConsolidationTest, DeclarationsSharingPlotsAreNamedAndMergedOnlyWhenTheUserAgrees) {
    const std::string shared = "0520610100:01:001:0777";
    const auto first = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 2.3911, 950)}}});
    SeedAppendix(first, {{"TAB1", {AppendixRow(1, "05", "0520610100", 2.3911, shared)}}});
    const auto second = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 2.3911, 950)}}});
    SeedAppendix(second, {{"TAB1", {AppendixRow(1, "05", "0520610100", 2.3911, " " + shared)}}});
    const auto before = standin::Store(StorePath()).DocumentCodes(std::nullopt);

    ui_.answers = {false};
    const ConsolidationOutcome declined = Consolidate({first, second});
    EXPECT_EQ(declined.end, ConsolidationEnd::SharedPlotsDeclined);
    EXPECT_EQ(declined.sharedPlots, std::vector<std::string>{shared});
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_NE(
        ui_.questions[0].find(shared + " (2,3911 га) — декларації № 1 (картка " + std::to_string(first) + "), № 2"),
        std::string::npos)
        << ui_.questions[0];
    EXPECT_EQ(ui_.answersByEnter, std::vector<Answer>{Answer::No}) << "Enter keeps them apart";
    EXPECT_EQ(standin::Store(StorePath()).DocumentCodes(std::nullopt), before) << "nothing made";
    EXPECT_EQ(ConsolidationOutcomeText(declined, connect_, "2024"),
              "Зведений звіт за 2024 рік не створено: відмічені декларації мають спільні ділянки (" + shared + ").");

    ui_.answers = {true};
    const auto [declaration, appendix] = Made(Consolidate({first, second}));
    EXPECT_EQ(appendix["tables"]["TAB1"][0]["TAB1_A11"], 4.7822);
}

TEST_F(ConsolidationTest, CodesDifferingOnlyInLetterCaseAreSummedUnderTheFirstForm) {
    const auto first = SeedDeclaration("01.12.2024");
    SeedAppendix(first, {{"TAB2", {AppendixRow(2, "к1", "Б", 1), AppendixRow(2, "К1", "б", 2)}}});
    const auto second = SeedDeclaration("01.12.2024");
    SeedAppendix(second, {{"TAB2", {AppendixRow(2, "к1", "б", 4)}}});

    const auto [declaration, appendix] = Made(Consolidate({first, second}));
    EXPECT_EQ(appendix["tables"]["TAB2"],
              Json::parse(R"([{"TAB2_A2":"сіножаті","TAB2_A9":"к1","TAB2_A10":"Б","TAB2_A11":7}])"));
}

// The appendix is written in the ANSI code page without blanks at the ends:
// codes that differ only there are one row, not two rows showing the same codes.
TEST_F(ConsolidationTest, CodesWrittenAlikeBecomeOneAppendixRow) {
    const auto declaration = SeedDeclaration("01.12.2024");
    SeedAppendix(declaration, {{"TAB1",
                                {AppendixRow(1, " 05", "0520610100\t", 1), AppendixRow(1, "05", "0520610100", 2),
                                 AppendixRow(1, "\u00FC5", "07", 4), AppendixRow(1, "?5", "07", 8)}}});

    const auto [made, appendix] = Made(Consolidate({declaration}));
    EXPECT_EQ(appendix["tables"]["TAB1"],
              Json::parse(R"([{"TAB1_A2":"рілля","TAB1_A9":"05","TAB1_A10":"0520610100","TAB1_A11":3},
                              {"TAB1_A2":"рілля","TAB1_A9":"?5","TAB1_A10":"07","TAB1_A11":12}])"));
}

// Each row stored keeps the rate of the rows it merges: water-fund lands at
// 2.43 %, perennial plantings at 0.57 %, whatever the others hold.
TEST_F(ConsolidationTest, RowsOfOneValuationAndOneRateBecomeOneDeclarationRowWithThatRate) {
    const auto first = SeedDeclaration(
        "01.12.2024",
        {{"TAB4", {DeclarationRow(4, 1.5, 950, 0.5), DeclarationRow(4, 2, "1000,5", 1), DeclarationRow(4, 4, 0, 0.95)}},
         {"TAB5", {DeclarationRow(5, 3, 800, 2.43)}}});
    const auto second =
        SeedDeclaration("01.12.2024", {{"TAB4",
                                        {DeclarationRow(4, 0.25, 1000.5000000000001, 0.3),
                                         DeclarationRow(4, 8, 950, nullptr), DeclarationRow(4, 0.5, 950, 0.5)}},
                                       {"TAB5", {DeclarationRow(5, 1.5, 800, "2,43")}}});
    SeedAppendix(first, {});
    SeedAppendix(second, {});

    const auto [declaration, appendix] = Made(Consolidate({first, second}));
    EXPECT_EQ(declaration["tables"]["TAB4"], Json::parse(R"([{"TAB4_A3":4,"TAB4_A4":0},
                              {"TAB4_A3":0.25,"TAB4_A4":1000.5,"TAB4_A5":0.3},
                              {"TAB4_A3":2,"TAB4_A4":1000.5,"TAB4_A5":1},
                              {"TAB4_A3":8,"TAB4_A4":950,"TAB4_A5":0},
                              {"TAB4_A3":2,"TAB4_A4":950,"TAB4_A5":0.5}])"));
    EXPECT_EQ(declaration["tables"]["TAB5"], Json::parse(R"([{"TAB5_A3":4.5,"TAB5_A4":800,"TAB5_A5":2.43}])"));
    for (const char* table : {"TAB1", "TAB2", "TAB3"}) EXPECT_EQ(declaration["tables"][table], kNoRows);
    for (const char* table : {"TAB1", "TAB2", "TAB3", "TAB4", "TAB5"}) EXPECT_EQ(appendix["tables"][table], kNoRows);
}

TEST_F(ConsolidationTest, DeclarationsOfTheTransfersFormMakeAConsolidatedPairOfThatForm) {
    const auto first = SeedDeclaration("01.12.2024", {{"TAB2", {DeclarationRow(2, 1, 500)}}}, 2, "1701", "J0103805");
    SeedAppendix(first, {{"TAB2", {AppendixRow(2, "05", "0520", 1)}}}, "J0138105");
    const auto second = SeedDeclaration("01.12.2024", {{"TAB2", {DeclarationRow(2, 3, 500)}}}, 2, "1701", "J0103805");
    SeedAppendix(second, {{"TAB2", {AppendixRow(2, "05", "0520", 3)}}}, "J0138105");
    SeedDeclaration("01.12.2024", {{"TAB2", {DeclarationRow(2, 7, 500)}}});  // the earlier form, not ticked

    const ConsolidationOutcome outcome = Consolidate({first, second});
    const auto [declaration, appendix] = Made(outcome, kVersion05);
    EXPECT_EQ(declaration["tables"]["TAB2"], Json::parse(R"([{"TAB2_A3":4,"TAB2_A4":500,"TAB2_A5":0.95}])"));
    EXPECT_EQ(appendix["tables"]["TAB2"],
              Json::parse(R"([{"TAB2_A2":"сіножаті","TAB2_A9":"05","TAB2_A10":"0520","TAB2_A11":4}])"));
    EXPECT_TRUE(ui_.messages.empty()) << "both appendices of the transfer's form were found";
    connect_.Firm = "Світанок";
    EXPECT_EQ(ConsolidationOutcomeText(outcome, connect_, "2024"),
              "Зведений звіт за 2024 рік (фірма «Світанок», ЄДРПОУ " + connect_.EDRPOU +
                  ") створено в M.E.Doc (форма J0103805): декларація — картка " + outcome.declarationCode +
                  ", додаток — картка " + outcome.appendixCode + ". Об'єднано декларацій: 2.");
}

TEST_F(ConsolidationTest, NothingTickedOrBothFormsTickedMakesNothing) {
    const auto earlier = SeedDeclaration("01.12.2024");
    const auto transferred = SeedDeclaration("01.12.2024", {}, 2, "1234", "J0103805");
    const auto before = standin::Store(StorePath()).DocumentCodes(std::nullopt);
    for (const std::vector<std::int64_t>& ticked : {std::vector<std::int64_t>{}, {earlier, transferred}}) {
        try {
            Consolidate(ticked);
            ADD_FAILURE() << "refused";
        } catch (const UserError& error) {
            const std::string expected = ticked.empty() ? "Не відмічено жодної декларації" : "J0103803 і J0103805";
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(standin::Store(StorePath()).DocumentCodes(std::nullopt), before);
    EXPECT_TRUE(busy_.shown.empty());
}

TEST_F(ConsolidationTest, ADeclarationWithoutAppendixAddsItsDeclarationRowsOnlyAndIsNamed) {
    const auto withAppendix = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 1, 100)}}});
    SeedAppendix(withAppendix, {{"TAB1", {AppendixRow(1, "05", "0520", 1)}}});
    const auto without = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 2, 100)}}}, 2, "2650");

    const auto [declaration, appendix] = Made(Consolidate({withAppendix, without}));
    EXPECT_EQ(declaration["tables"]["TAB1"], Json::parse(R"([{"TAB1_A3":3,"TAB1_A4":100,"TAB1_A5":0.95}])"));
    // The appendix of the first declaration counts once.
    EXPECT_EQ(appendix["tables"]["TAB1"],
              Json::parse(R"([{"TAB1_A2":"рілля","TAB1_A9":"05","TAB1_A10":"0520","TAB1_A11":1}])"));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Warning);
    EXPECT_NE(ui_.messages[0].text.find(", 2650\n"), std::string::npos) << ui_.messages[0].text;
    EXPECT_EQ(ui_.messages[0].text.find(", 1234"), std::string::npos) << "only the declaration without one";
    EXPECT_FALSE(busy_.visible) << "closed before the message";
}

TEST_F(ConsolidationTest, EveryAppendixOfADeclarationCounts) {
    const auto declaration = SeedDeclaration("01.12.2024");
    SeedAppendix(declaration, {{"TAB5", {AppendixRow(5, "05", "0520", 1)}}});
    SeedAppendix(declaration, {{"TAB5", {AppendixRow(5, "05", "0520", 2), AppendixRow(5, "07", "0730", 4)}}});
    const auto [made, appendix] = Made(Consolidate({declaration}));
    EXPECT_EQ(appendix["tables"]["TAB5"], Json::parse(R"([
        {"TAB5_A2":"землі водного фонду","TAB5_A9":"05","TAB5_A10":"0520","TAB5_A11":3},
        {"TAB5_A2":"землі водного фонду","TAB5_A9":"07","TAB5_A10":"0730","TAB5_A11":4}])"));
}

// M.E.Doc's values, which someone else wrote, are read exactly, summed
// exactly, and written as the figures they are.
TEST_F(ConsolidationTest, FiguresAreReadAndSummedExactly) {
    const auto first =
        SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 0.1, 950), DeclarationRow(1, "1.5", 950)}}});
    SeedAppendix(first, {{"TAB1", {AppendixRow(1, "05", "0520", 0.1), AppendixRow(1, "05", "0520", 5e-5)}}});
    const auto second = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 0.2, "950,00")}}});
    SeedAppendix(second, {{"TAB1", {AppendixRow(1, "05", "0520", "0,2")}}});
    const auto [declaration, appendix] = Made(Consolidate({first, second}));
    EXPECT_EQ(declaration["tables"]["TAB1"], Json::parse(R"([{"TAB1_A3":1.8,"TAB1_A4":950,"TAB1_A5":0.95}])"));
    EXPECT_EQ(appendix["tables"]["TAB1"],
              Json::parse(R"([{"TAB1_A2":"рілля","TAB1_A9":"05","TAB1_A10":"0520","TAB1_A11":0.3001}])"));
}

// A value the consolidated declaration cannot take is refused in words that
// name where it stands, before anything is made. Each table is named with
// its category by the document's own data sets: the declaration holds
// perennial plantings in TAB3 and pastures in TAB4, the appendix every
// category in the table of its number.
TEST_F(ConsolidationTest, AValueThatCannotBeTakenStopsTheRunBeforeAnythingIsMade) {
    struct Case {
        int table;
        Json declarationArea;
        Json appendixArea;
        const char* named;
    };
    const Case cases[] = {
        {1, "abc", 1, "(картка {code}), таблиця TAB1 (рілля), рядок 1, графа TAB1_A3: «abc»"},
        {1, 1.797e308, 1, "рядок 1, графа TAB1_A3"},
        {1, 1e15, 1, "рядок 1, графа TAB1_A3"},
        {1, "1E15", 1, "рядок 1, графа TAB1_A3: «1E15»"},
        {1, 1, "1" + std::string(400, '0'), "у додатку до декларації № "},
        {1, 1, 1.5e20, "графа TAB1_A11"},
        {1, 1, true, "графа TAB1_A11"},
        // Quoted on one line, and whole: a NUL would end the message there.
        {1, std::string("1\0\n2", 4), 1, "графа TAB1_A3: «1  2»"},
        {3, "abc", 1, "(картка {code}), таблиця TAB3 (багаторічні насадження), рядок 1, графа TAB3_A3"},
        {4, "abc", 1, "(картка {code}), таблиця TAB4 (пасовища), рядок 1, графа TAB4_A3"},
        {3, 1, "abc", "(картка {code}), таблиця TAB3 (пасовища), рядок 1, графа TAB3_A11"},
        {4, 1, "abc", "(картка {code}), таблиця TAB4 (багаторічні насадження), рядок 1, графа TAB4_A11"},
    };
    for (const Case& c : cases) {
        const std::string table = "TAB" + std::to_string(c.table);
        const auto declaration =
            SeedDeclaration("01.12.2024", {{table, {DeclarationRow(c.table, c.declarationArea, 100)}}});
        SeedAppendix(declaration, {{table, {AppendixRow(c.table, "05", "0520", c.appendixArea)}}});
        ExpectRefusedNaming(declaration, c.named);
    }
}

TEST_F(ConsolidationTest, ASumBeyondTheRangeStopsTheRunBeforeAnythingIsMade) {
    const auto first = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 900000000000000.0, 100)}}});
    const auto second = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, 900000000000000.0, 100)}}});
    const auto before = standin::Store(StorePath()).DocumentCodes(std::nullopt);
    EXPECT_THROW(Consolidate({first, second}), UserError);
    EXPECT_EQ(standin::Store(StorePath()).DocumentCodes(std::nullopt), before);
}

// M.E.Doc holds its figures as doubles, which keep 15 digits: a figure past
// them, or a sum of areas, would go back into it as another.
TEST_F(ConsolidationTest, FiguresPastWhatADoubleKeepsAreRefused) {
    const Json largest = 99999999999.9999;
    const auto kept = SeedDeclaration("01.12.2024", {{"TAB1", {DeclarationRow(1, largest, "9999999999999,99")}}});
    const auto [declaration, appendix] = Made(Consolidate({kept}));
    EXPECT_EQ(declaration["tables"]["TAB1"],
              Json::parse(R"([{"TAB1_A3":99999999999.9999,"TAB1_A4":9999999999999.99,"TAB1_A5":0.95}])"));

    const std::pair<Json, Json> refused[] = {{1, "100000000000000,01"}, {100000000000.0, 1}};
    for (const auto& [area, valuation] : refused) {
        const auto code = SeedDeclaration("01.12.2024", {{"TAB2", {DeclarationRow(2, area, valuation)}}});
        EXPECT_THROW(Consolidate({code}), UserError) << area << " " << valuation;
    }
    const auto first = SeedDeclaration("01.12.2024", {{"TAB5", {DeclarationRow(5, 60000000000.0, 100)}}});
    const auto second = SeedDeclaration("01.12.2024", {{"TAB5", {DeclarationRow(5, 60000000000.0, 100)}}});
    try {
        Consolidate({first, second});
        ADD_FAILURE() << "a sum of 1,2·10^11 ha consolidated";
    } catch (const UserError& error) {
        EXPECT_NE(std::string(error.what()).find("Сума площ групи"), std::string::npos) << error.what();
    }
}

TEST_F(ConsolidationTest, AFirmThatMedocRefusesGetsNoDocument) {
    connect_.EDRPOU = "99999999";
    const auto outcome = RunConsolidation(Session(), busy_, "2024", {kTickedRow});
    EXPECT_EQ(outcome.end, ConsolidationEnd::FirmNotSelected);
    EXPECT_TRUE(standin::Store(StorePath()).DocumentCodes(std::nullopt).empty());
    EXPECT_EQ(busy_.shown.size(), 1u);
    EXPECT_FALSE(busy_.visible);
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ConsolidationTest, IncompleteConnectionSettingsStopBeforeAnything) {
    connect_.Login_Medoc.clear();
    EXPECT_EQ(RunConsolidation(Session(), busy_, "2024", {kTickedRow}).end, ConsolidationEnd::NotStarted);
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_TRUE(busy_.shown.empty());
    EXPECT_TRUE(standin::Store(StorePath()).DocumentCodes(std::nullopt).empty());
}

}  // namespace
}  // namespace zvit::medoc::testing
