#include "core/script_runner.h"
#include "medoc/consolidation_run.h"
#include "support/recording_busy_indicator.h"
#include "transfer_fixture.h"

#include <filesystem>

namespace zvit::medoc::testing {
namespace {

using automation::Variant;

TZvit Plot(const std::string& area, const std::string& valuation, const std::string& useDocument = "ДО-1",
           const std::string& contractDate = "01.2016") {
    TZvit plot;
    plot.Field(kUseDocument) = useDocument;
    plot.Field(kContractDate) = contractDate;
    plot.Field(kOwnershipDocument) = "ЯЯ 1";
    plot.Field(kRegistrationDate) = "15.07.2015";
    plot.Field(kRegistrationNumber) = "77";
    plot.Field(kCadastralNumber) = " 3222255100:01:001:0001 ";
    plot.Field(kRegionCode) = "05";
    plot.Field(kKoatuuCode) = "3222255100";
    plot.Field(kArea) = area;
    plot.Field(kValuation) = valuation;
    return plot;
}

// A declaration transferred, then read back from the store.
class DeclarationTransferTest : public TransferTest {
protected:
    // The rows of one table of the document with that form code.
    static std::vector<std::map<std::string, std::string>> Rows(const Document& document, int table,
                                                                const std::vector<std::string>& columns) {
        std::vector<std::map<std::string, std::string>> rows;
        const RecordSet set = document.DataSets("TAB" + std::to_string(table));
        for (set.First(); !set.Eof(); set.Next()) {
            std::map<std::string, std::string> row;
            for (const std::string& column : columns) {
                const std::string field = "TAB" + std::to_string(table) + "_" + column;
                row[column] = set.Fields().Item(field).Value().ToText(kUkrainian);
            }
            rows.push_back(row);
        }
        return rows;
    }

    struct Stored {
        Variant code;
        std::string period;
        Variant parent;
    };
    std::vector<std::int64_t> DocumentCodes() const { return standin::Store(StorePath()).DocumentCodes(std::nullopt); }

    static std::vector<Stored> DocumentsOf(const Application& application, const std::string& form) {
        std::vector<Stored> documents;
        const RecordSet set = application.documentsdataset(CharCodeFilter(form));
        for (set.First(); !set.Eof(); set.Next()) {
            documents.push_back({set.FldVal("CODE"), set.FldVal("PERDATE").ToText(kUkrainian), set.FldVal("IDPARENT")});
        }
        return documents;
    }
};

TEST_F(DeclarationTransferTest, TheDeclarationAndItsAppendixLandLinkedWithEveryRow) {
    LandRegister plots;
    plots[0] = {Plot("1,5", "3000,30", "ДО \"Степ\"\nдодаток"), Plot("2", "4000,40"), Plot("0,25", "100")};
    plots[2] = {Plot("3", "300")};  // pastures
    const TransferOutcome outcome = Transfer(plots, Request({}));
    EXPECT_EQ(outcome.end, TransferEnd::Created);
    EXPECT_FALSE(std::filesystem::exists(ScriptFilePath(tmp_.Dir() + "tmp")));
    EXPECT_FALSE(std::filesystem::exists(ResultFilePath(tmp_.Dir() + "tmp")));
    EXPECT_TRUE(ui_.messages.empty()) << "the outcome is told once, by the front end";
    EXPECT_EQ(outcome.taxAmountLines, std::vector<std::string>{"Суми податку обчислить M.E.Doc."});

    const Application application = OpenFirm();
    const auto declarations = DocumentsOf(application, "J0103805");
    const auto appendices = DocumentsOf(application, "J0138105");
    ASSERT_EQ(declarations.size(), 1u);
    ASSERT_EQ(appendices.size(), 1u);
    EXPECT_EQ(declarations[0].period, "01.12.2024");
    EXPECT_EQ(appendices[0].period, "01.12.2024");
    EXPECT_TRUE(VariantEquals(appendices[0].parent, declarations[0].code, kUkrainian));
    EXPECT_EQ(outcome.declarationCode, declarations[0].code.ToText(kUkrainian));
    EXPECT_EQ(outcome.appendixCode, appendices[0].code.ToText(kUkrainian));

    const Document declaration = application.OpenDocumentByCode(declarations[0].code);
    // Grouped by unit valuation in text order: 2000.2 (1,5 + 2), then 400.
    EXPECT_EQ(Rows(declaration, 1, {"A1", "A3", "A4", "A5"}),
              (std::vector<std::map<std::string, std::string>>{
                  {{"A1", "1"}, {"A3", "3,5"}, {"A4", "2000,2"}, {"A5", "0,95"}},
                  {{"A1", "2"}, {"A3", "0,25"}, {"A4", "400"}, {"A5", "0,95"}},
              }));
    // Pastures go to data set 4 of the declaration, 3 of the appendix.
    EXPECT_EQ(Rows(declaration, 4, {"A3", "A4", "A5"}),
              (std::vector<std::map<std::string, std::string>>{{{"A3", "3"}, {"A4", "100"}, {"A5", "0,3"}}}));
    EXPECT_TRUE(Rows(declaration, 3, {"A3"}).empty());

    const Document appendix = application.OpenDocumentByCode(appendices[0].code);
    const auto arable = Rows(appendix, 1, {"A2", "A3", "A6", "A8", "A11", "PRICE"});
    ASSERT_EQ(arable.size(), 3u);
    EXPECT_EQ(arable[0].at("A2"), "рілля");
    EXPECT_EQ(arable[0].at("A3"), "ДО \"Степ\"\r\nдодаток") << "a quote and a line break reach M.E.Doc whole";
    EXPECT_EQ(arable[0].at("A6"), "15.07.2015");
    EXPECT_EQ(arable[0].at("A8"), "3222255100:01:001:0001");
    EXPECT_EQ(arable[0].at("A11"), "1,5");
    EXPECT_EQ(arable[0].at("PRICE"), "2000,2");
    const auto pastures = Rows(appendix, 3, {"A2", "A11"});
    ASSERT_EQ(pastures.size(), 1u);
    EXPECT_EQ(pastures[0].at("A2"), "пасовища");
}

TEST_F(DeclarationTransferTest, AClarifyingDeclarationTellsAndStoresItsTaxAmounts) {
    LandRegister plots;
    plots[0] = {Plot("1", "1000")};
    DeclarationOptions options;
    options.grouped = false;
    options.clarifying = true;
    options.valuation = ValuationMode::PerUnitArea;
    DeclarationRequest request = Request(options);
    request.rates[0] = "1,00";
    const TransferOutcome outcome = Transfer(plots, request);
    ASSERT_EQ(outcome.end, TransferEnd::Created);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(outcome.taxAmountLines, (std::vector<std::string>{"1 квартал: 1,00", "2 квартал: 1,00", "3 квартал: 5,00",
                                                                "4 квартал: 3,00", "річна: 10,00"}));
    const std::string told = TransferOutcomeText(outcome, connect_, "2024");
    EXPECT_NE(told.find("\n\n1 квартал: 1,00\n2 квартал: 1,00\n3 квартал: 5,00\n4 квартал: 3,00\nрічна: 10,00"),
              std::string::npos)
        << told;

    const Application application = OpenFirm();
    const Document declaration = application.OpenDocumentByCode(DocumentsOf(application, "J0103805").at(0).code);
    EXPECT_EQ(Rows(declaration, 1, {"A1", "A3", "A4", "A6", "A7", "A8", "A9", "A10"}),
              (std::vector<std::map<std::string, std::string>>{{{"A1", "1"},
                                                                {"A3", "1"},
                                                                {"A4", "1000"},
                                                                {"A6", "10"},
                                                                {"A7", "1"},
                                                                {"A8", "1"},
                                                                {"A9", "5"},
                                                                {"A10", "3"}}}));
}

TEST_F(DeclarationTransferTest, ARegisterWithProblemsOrWithoutPlotsReachesNothing) {
    LandRegister withProblems;
    withProblems[0] = {Plot("0", "3000"), Plot("abc,def", "1")};
    EXPECT_THROW(Transfer(withProblems, Request({})), DeclarationProblems);
    LandRegister empty;
    EXPECT_THROW(Transfer(empty, Request({})), UserError);

    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(ScriptFilePath(tmp_.Dir() + "tmp")));
    EXPECT_TRUE(DocumentCodes().empty());
}

TEST_F(DeclarationTransferTest, AFirmThatMedocRefusesGetsNoScriptAndNothingIsMade) {
    connect_.EDRPOU = "99999999";
    LandRegister plots;
    plots[0] = {Plot("1", "100")};
    DeclarationRequest request = Request({});
    request.edrpou = connect_.EDRPOU;
    const TransferOutcome outcome = Transfer(plots, request);
    EXPECT_EQ(outcome.end, TransferEnd::FirmNotSelected);
    EXPECT_TRUE(ui_.messages.empty()) << "no totals for a transfer that does not happen";
    EXPECT_FALSE(std::filesystem::exists(ScriptFilePath(tmp_.Dir() + "tmp")));
    EXPECT_TRUE(DocumentCodes().empty());
    EXPECT_NE(TransferOutcomeText(outcome, connect_, "2024").find("99999999"), std::string::npos);
}

TEST_F(DeclarationTransferTest, TheOutcomeNamesTheNewDocumentsNotTheEarlierOnes) {
    LandRegister plots;
    plots[1] = {Plot("2", "100")};
    const TransferOutcome first = Transfer(plots, Request({}));
    const TransferOutcome second = Transfer(plots, Request({}));
    ASSERT_EQ(second.end, TransferEnd::Created);
    EXPECT_NE(second.declarationCode, first.declarationCode);
    EXPECT_NE(second.appendixCode, first.appendixCode);
    connect_.Firm = "Світанок";
    EXPECT_EQ(TransferOutcomeText(second, connect_, "2024"),
              "Декларацію передано в M.E.Doc (фірма «Світанок», ЄДРПОУ 32145678, 2024 рік, форма J0103805): декларація "
              "— картка " +
                  second.declarationCode + ", додаток — картка " + second.appendixCode +
                  ".\n\nСуми податку обчислить M.E.Doc.");
}

// The form of 2025 has appendix 3, which the tax office's files carry.
TEST(TransferOutcomeText, SaysWhereAppendixThreeIsForAFormWithOne) {
    TConnect firm;
    firm.EDRPOU = "32145678";
    firm.FormPrefix = "J";
    TransferOutcome outcome;
    outcome.end = TransferEnd::Created;
    const std::string text = TransferOutcomeText(outcome, firm, "2027");
    EXPECT_NE(text.find("Додаток 3 (розрахунок мінімального податкового зобов'язання за 2026 рік)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("F10"), std::string::npos) << text;
    EXPECT_EQ(TransferOutcomeText(outcome, firm, "2024").find("Додаток 3"), std::string::npos);
}

TEST(TransferOutcomeText, AnIndividualsCodeIsCalledARnokpp) {
    TConnect individual;
    individual.Firm = "ФОП Коваленко";
    individual.EDRPOU = "1234567890";
    for (const TransferEnd end : {TransferEnd::FirmNotSelected, TransferEnd::MedocUnreachable, TransferEnd::Created}) {
        TransferOutcome outcome;
        outcome.end = end;
        const std::string text = TransferOutcomeText(outcome, individual, "2024");
        EXPECT_NE(text.find("РНОКПП 1234567890"), std::string::npos) << text;
        EXPECT_EQ(text.find("ЄДРПОУ"), std::string::npos) << text;
    }
}

// Each year's declaration in the form of that year: made, listed and consolidated in it.
class FormOfTheYearTest : public DeclarationTransferTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FormOfTheYearTest, DeclarationsTheTransferMadeAreListedAndConsolidateInTheirForm) {
    const std::string year = GetParam();
    const DeclarationForm& form = FormOfYear(year);
    DeclarationRequest request = Request({});
    request.year = year;
    request.form = &form;
    // The codes the form takes: KOATUU's up to 2024, КАТОТТГ's from 2025.
    const std::string code = form.codeColumn == LocalGovernmentCode::Katottg ? "UA32020010000034712" : "3222255100";
    LandRegister plots;
    plots[0] = {Plot("1,5", "3000", "ДО-1", "05.01.2016")};
    plots[0][0].Field(kKoatuuCode) = code;
    const TransferOutcome first = Transfer(plots, request);
    plots[0] = {Plot("2,5", "5000", "ДО-2", "06.01.2016")};
    plots[0][0].Field(kKoatuuCode) = code;
    plots[0][0].Field(kCadastralNumber) = "3222255100:01:001:0002";  // another plot
    const TransferOutcome second = Transfer(plots, request);
    ASSERT_EQ(second.end, TransferEnd::Created);

    connect_.Typ_1C = "не использовать";
    const MedocSession session{connect_, ui_, kUkrainian};
    DeclarationRows listed;
    ASSERT_EQ(ListDeclarations(session, year, listed), ListingOutcome::Listed);
    ASSERT_EQ(listed.rows.size(), 2u);
    EXPECT_EQ(listed.rows[0].code, first.declarationCode);
    EXPECT_EQ(listed.rows[1].code, second.declarationCode);
    EXPECT_EQ(listed.rows[1].form, form.DeclarationCode("J"));

    zvit::testing::RecordingBusyIndicator busy;
    const ConsolidationOutcome consolidated = RunConsolidation(session, busy, year, listed.rows);
    ASSERT_EQ(consolidated.end, ConsolidationEnd::Created);
    EXPECT_EQ(consolidated.form, form.DeclarationCode("J"));
    EXPECT_EQ(consolidated.merged, 2u);
    const Application application = OpenFirm();
    const Document declaration = application.OpenDocumentByCode(consolidated.declarationCode);
    // Both plots are worth 2000 a unit: one row of their areas.
    EXPECT_EQ(Rows(declaration, 1, {"A3", "A4", "A5"}),
              (std::vector<std::map<std::string, std::string>>{{{"A3", "4"}, {"A4", "2000"}, {"A5", "0,95"}}}));
    const auto appendices = DocumentsOf(application, form.AppendixCode("J"));
    ASSERT_EQ(appendices.size(), 3u) << "the two transferred and the consolidated one, all of the year's form";
    EXPECT_EQ(appendices[0].period, "01.12." + year);
    EXPECT_EQ(appendices[2].parent.ToText(kUkrainian), consolidated.declarationCode);
    const Document transferred = application.OpenDocumentByCode(appendices[0].code);
    EXPECT_EQ(Rows(transferred, 1, {"A4", "A10"}),
              (std::vector<std::map<std::string, std::string>>{{{"A4", "05.01.2016"}, {"A10", code}}}));
    const Document appendix = application.OpenDocumentByCode(consolidated.appendixCode);
    EXPECT_EQ(Rows(appendix, 1, {"A9", "A10", "A11"}),
              (std::vector<std::map<std::string, std::string>>{{{"A9", "05"}, {"A10", code}, {"A11", "4"}}}));

    // Listed again: the consolidated declaration is known by its appendix of plots without cadastral numbers.
    DeclarationRows again;
    ASSERT_EQ(ListDeclarations(session, year, again), ListingOutcome::Listed);
    ASSERT_EQ(again.rows.size(), 3u);
    EXPECT_FALSE(again.rows[0].consolidated || again.rows[1].consolidated);
    EXPECT_EQ(again.rows[2].code, consolidated.declarationCode);
    EXPECT_TRUE(again.rows[2].consolidated);
}

INSTANTIATE_TEST_SUITE_P(Years, FormOfTheYearTest, ::testing::Values("2024", "2025", "2027"));

TEST_F(DeclarationTransferTest, AScriptThatStopsBeforeSavingIsToldAsNothingSaved) {
    LandRegister plots;
    plots[0] = {Plot("1", "100")};
    DeclarationRequest request = Request({});
    request.year = "";  // CDATE fails before the first document
    const TransferOutcome outcome = Transfer(plots, request);
    EXPECT_EQ(outcome.end, TransferEnd::NothingSaved);
    EXPECT_TRUE(DocumentCodes().empty());
}

}  // namespace
}  // namespace zvit::medoc::testing
