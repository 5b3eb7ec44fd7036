/*
 * Drives the application object as a client script would: select a firm, open or create a document
 * by form, period and external identifier, fill its record sets, save it, then find it again
 * through documentsdataset and OpenDocumentByCode. The fixture gives each test a fresh store, so
 * codes and counts come only from what that test saved. Refusals are checked by their message
 * text, which ErrorOf returns.
 */
#include "medoc/standin/document_json.h"
#include "standin_fixture.h"
#include "support/c_library_locale.h"

namespace zvit::medoc::testing {
namespace {

using automation::ByRef;
using automation::Date;
using automation::Variant;
using automation::VariantType;

// Settings for turning codes to text and for VariantEquals, which matches across types: STATUS is
// an Int4, yet it equals the text "0".
const platform::RegionalSettings kRegional{',', " ", "dd.MM.yyyy"};
// Automation dates count days from 30 December 1899, so 45627 is 1 December 2024; a fraction would
// be the time of day.
const Date kFirstOfDecember2024{45627.0};

// The declaration and its appendix as the declaration script makes them.
TEST_F(StandinTest, ADeclarationAndItsAppendixAreFilledLinkedSavedListedAndReopened) {
    const Application application = OpenFirm();
    // MODDATE has to lie between this time and the one taken after both documents are saved and
    // closed.
    const double before = standin::LocalNow().serial;

    const Document declaration = application.OpenOrCreateByExDocID("J0103805", kFirstOfDecember2024, "guid-1");
    declaration.DisableScripts();
    const RecordSet main = declaration.DataSets();
    main.Append();
    main.Post();
    const RecordSet pastures = declaration.DataSets(4);
    // No Append comes first: on a set without records Edit itself begins a new one.
    pastures.Edit();
    SetField(pastures, "TAB4_A1", "1");
    SetField(pastures, "TAB4_A3", 1.5);
    SetField(pastures, "TAB4_A4", "2000,2");
    // Append posts the first record, which has no Post of its own. The Edit after it stays on the
    // new record instead of adding another, so two records are found on reopening.
    pastures.Append();
    pastures.Edit();
    SetField(pastures, "TAB4_A1", "2");
    SetField(pastures, "TAB4_A3", 0.25);
    pastures.Post();
    declaration.EnableScripts();
    declaration.Save();
    // A new document's code is Null until it is saved, so Save has to come before this line, and
    // the appendix can be linked only afterwards.
    Variant declarationCode = declaration.CARDCODE();
    ASSERT_EQ(declarationCode.Type(), VariantType::Int4);

    const Document appendix = application.OpenOrCreateByExDocID("J0138105", kFirstOfDecember2024, "guid-2");
    appendix.SetIDPARENT(ByRef(declarationCode));
    const RecordSet plots = appendix.DataSets("TAB3");
    plots.Edit();
    SetField(plots, "TAB3_A2", "пасовища");
    SetField(plots, "TAB3_PRICE", "2000,2");
    plots.Post();
    appendix.Save();
    appendix.Close();
    declaration.Close();
    const double after = standin::LocalNow().serial;

    const RecordSet declarations = application.documentsdataset(CharCodeFilter("J0103805"));
    declarations.First();
    ASSERT_FALSE(declarations.Eof());
    EXPECT_TRUE(VariantEquals(declarations.FldVal("CODE"), declarationCode, kRegional));
    // No parent was set on the declaration, and that reads as Null, not as 0 or an empty text.
    EXPECT_EQ(declarations.FldVal("IDPARENT").Type(), VariantType::Null);
    EXPECT_EQ(declarations.FldVal("PERDATE").AsText(), "01.12.2024");
    EXPECT_TRUE(VariantEquals(declarations.FldVal("STATUS"), "0", kRegional));
    EXPECT_EQ(declarations.FldVal("CharCode").AsText(), "J0103805");
    const Variant modified = declarations.FldVal("MODDATE");
    ASSERT_EQ(modified.Type(), VariantType::Date);
    EXPECT_GE(modified.AsDate().serial, before);
    EXPECT_LE(modified.AsDate().serial, after);
    declarations.Next();
    EXPECT_TRUE(declarations.Eof());

    const RecordSet appendices = application.documentsdataset(CharCodeFilter("J0138105"));
    appendices.First();
    // The link is compared with the code in its text form, so the appendix must name the same
    // document whichever type the field comes back in.
    EXPECT_TRUE(VariantEquals(appendices.FldVal("IDPARENT"), declarationCode.ToText(kRegional), kRegional));
    EXPECT_EQ(RecordCount(appendices), 1);

    // The consolidation opens a document by the code it read as text.
    Variant codeText = declarationCode.ToText(kRegional);
    const RecordSet reopened = application.OpenDocumentByCode(ByRef(codeText)).DataSets("TAB4");
    EXPECT_EQ(RecordCount(reopened), 2);
    reopened.First();
    EXPECT_EQ(Field(reopened, "TAB4_A1").AsText(), "1");
    EXPECT_DOUBLE_EQ(Field(reopened, "TAB4_A3").AsDouble(), 1.5);
    // Written as text, the amount comes back as the same text with its comma, while 1.5 above was
    // written as a number and is read as one.
    EXPECT_EQ(reopened.FldVal("TAB4_A4").AsText(), "2000,2");
    reopened.Next();
    EXPECT_DOUBLE_EQ(reopened.FldVal("TAB4_A3").AsDouble(), 0.25);
    EXPECT_EQ(reopened.FldVal("TAB4_A4").Type(), VariantType::Null);  // never written
}

TEST_F(StandinTest, SavedValuesKeepTheirTypes) {
    const Application application = OpenFirm();
    const Document document = NewDocument(application, "F0138103");
    const RecordSet table = document.DataSets(1);
    table.Edit();
    // Quotation marks and Cyrillic letters have to survive saving and loading unchanged.
    SetField(table, "TAB1_A2", "текст \"в лапках\"");
    SetField(table, "TAB1_A3", 42);
    SetField(table, "TAB1_A4", 0.95);
    SetField(table, "TAB1_A5", true);
    // Half a day added makes this noon on 1 December 2024; keeping only the day would fail the
    // comparison below.
    SetField(table, "TAB1_A6", Date{kFirstOfDecember2024.serial + 0.5});
    // An eight-bit value must be kept as a number with its sign, not taken for a character.
    SetField(table, "TAB1_A7", std::int8_t{-3});
    table.Post();
    document.Save();

    const RecordSet stored = application.OpenDocumentByCode(document.CARDCODE()).DataSets(1);
    stored.First();
    EXPECT_EQ(stored.FldVal("TAB1_A2").AsText(), "текст \"в лапках\"");
    EXPECT_EQ(stored.FldVal("TAB1_A3").AsInteger(), 42);
    EXPECT_DOUBLE_EQ(stored.FldVal("TAB1_A4").AsDouble(), 0.95);
    EXPECT_TRUE(stored.FldVal("TAB1_A5").AsBool());
    EXPECT_EQ(stored.FldVal("TAB1_A6").AsDate(), (Date{kFirstOfDecember2024.serial + 0.5}));
    EXPECT_EQ(stored.FldVal("TAB1_A7").AsInteger(), -3);
}

// The store writes and reads its numbers alike whatever the C library's
// locale (the windows run under the user's, with which it writes "0,95").
TEST_F(StandinTest, StoredNumbersDoNotFollowTheCLibrarysLocale) {
    // One whole round of writing, saving and reading back. It returns the saved tables as JSON
    // text, so that runs under different locales can be compared character by character.
    const auto storedTables = [this] {
        const Application application = OpenFirm();
        const Document document = NewDocument(application, "J0103803");
        const RecordSet table = document.DataSets(5);
        table.Edit();
        SetField(table, "TAB5_A3", 2.3911);
        SetField(table, "TAB5_A4", 25137.3);
        SetField(table, "TAB5_A5", 2.43);
        table.Post();
        document.Save();
        const RecordSet stored = application.OpenDocumentByCode(document.CARDCODE()).DataSets(5);
        stored.First();
        // Exact equality, without the tolerance of EXPECT_DOUBLE_EQ: the stored digits must give
        // back the very same double.
        EXPECT_EQ(stored.FldVal("TAB5_A5").AsDouble(), 2.43);
        // Loads through a new Store object, past the application object, so the text returned
        // shows what was saved and not what the open document holds.
        const auto saved = standin::Store(StorePath()).LoadDocument(document.CARDCODE().AsInteger());
        return saved ? standin::DocumentToJson(*saved)["tables"].dump() : std::string("not saved");
    };
    const std::string classic = storedTables();
    // The first result is checked by itself, because comparing runs with each other would also
    // pass a text that is wrong in the same way each time.
    EXPECT_NE(classic.find("{\"TAB5_A3\":2.3911,\"TAB5_A4\":25137.3,\"TAB5_A5\":2.43}"), std::string::npos) << classic;
    zvit::testing::ExpectTheSameUnderDecimalCommaLocales(classic, storedTables);
}

TEST_F(StandinTest, TheSameExternalIdentifierOpensTheSameDocument) {
    const Application application = OpenFirm();
    const Document first = NewDocument(application, "J0103803", "external-1");
    const RecordSet table = first.DataSets(1);
    table.Edit();
    SetField(table, "TAB1_A3", 7);
    table.Post();
    // The code is given on saving; without this Save there would be no code to compare below.
    first.Save();

    const Document again = NewDocument(application, "J0103803", "external-1");
    EXPECT_TRUE(VariantEquals(again.CARDCODE(), first.CARDCODE(), kRegional));
    // The one record shows that the second opening loaded the saved content and did not merely
    // take over the code.
    EXPECT_EQ(RecordCount(again.DataSets(1)), 1);

    const Document other = NewDocument(application, "J0103803", "external-2");
    EXPECT_EQ(other.CARDCODE().Type(), VariantType::Null);  // new until saved
}

TEST_F(StandinTest, SavingAgainKeepsTheCodeAndReplacesTheRecords) {
    const Application application = OpenFirm();
    const Document document = NewDocument(application, "J0103803");
    const RecordSet table = document.DataSets(2);
    table.Edit();
    SetField(table, "TAB2_A3", 1);
    // Append posts the record holding 1 and leaves the set inserting, so 2 can be written without
    // an Edit.
    table.Append();
    SetField(table, "TAB2_A3", 2);
    table.Post();
    document.Save();
    const Variant code = document.CARDCODE();

    // Back on the first record, the edit turns 1, 2 into 10, 2. The second Save must leave two
    // stored records; adding instead of replacing would leave four.
    table.First();
    table.Edit();
    SetField(table, "TAB2_A3", 10);
    table.Post();
    document.Save();
    EXPECT_TRUE(VariantEquals(document.CARDCODE(), code, kRegional));

    const RecordSet stored = application.OpenDocumentByCode(code).DataSets(2);
    EXPECT_EQ(RecordCount(stored), 2);
    stored.First();
    EXPECT_EQ(stored.FldVal("TAB2_A3").AsInteger(), 10);
    // The second Save updates the listed document and does not list another beside it.
    EXPECT_EQ(RecordCount(application.documentsdataset(CharCodeFilter("J0103803"))), 1);
}

TEST_F(StandinTest, ThePeriodIsADateValueOrTheTextDayMonthYear) {
    const Application application = OpenFirm();
    for (const Variant& period : {Variant(kFirstOfDecember2024), Variant("01.12.2024")}) {
        const Document document = application.OpenOrCreateByExDocID("J0103805", period, "");
        document.Save();
    }
    const RecordSet documents = application.documentsdataset(CharCodeFilter("J0103805"));
    for (documents.First(); !documents.Eof(); documents.Next()) {
        EXPECT_EQ(documents.FldVal("PERDATE").AsText(), "01.12.2024");
    }
    // In turn a year-first text, a day that February lacks, a bare number and an empty variant.
    // 31.02.2024 has the right shape, so checking the pattern alone would let it through.
    for (const Variant& period : {Variant("2024-12-01"), Variant("31.02.2024"), Variant(2024), Variant()}) {
        EXPECT_NE(ErrorOf([&] { application.OpenOrCreateByExDocID("J0103805", period, ""); }).find("The period"),
                  std::string::npos);
    }
}

TEST_F(StandinTest, UnknownFormsDataSetsAndFieldsAreErrorsThatNameThem) {
    const Application application = OpenFirm();
    EXPECT_EQ(ErrorOf([&] { NewDocument(application, "J0103899"); }), "Unknown form code 'J0103899'");

    const Document declaration = NewDocument(application, "J0103805");
    const RecordSet table = declaration.DataSets(1);
    table.Edit();
    EXPECT_EQ(ErrorOf([&] { SetField(table, "TAB1_PRICE", 1); }),
              "Field 'TAB1_PRICE' not found in data set TAB1 of form J0103805");
    // Reading an unknown field is refused in the same words as writing one.
    EXPECT_EQ(ErrorOf([&] { table.FldVal("TAB1_A11"); }),
              "Field 'TAB1_A11' not found in data set TAB1 of form J0103805");
    // A set can be asked for by number or by name, and the message repeats whichever was used.
    EXPECT_EQ(ErrorOf([&] { declaration.DataSets(6); }), "Form J0103805 has no data set 6");
    EXPECT_EQ(ErrorOf([&] { declaration.DataSets("TAB0"); }), "Form J0103805 has no data set TAB0");
    // The main set is found under a lower-case name, and a known field that was never written
    // reads as Null instead of raising an error.
    EXPECT_EQ(declaration.DataSets("main").FldVal("DPACD2").Type(), VariantType::Null);

    const RecordSet appendixTable = NewDocument(application, "F0138105").DataSets(5);
    appendixTable.Edit();
    // TAB5_A1 is unknown here although TAB5_A11 exists, so a field must match by its whole name
    // and not by its beginning.
    EXPECT_EQ(ErrorOf([&] { SetField(appendixTable, "TAB5_A1", 1); }),
              "Field 'TAB5_A1' not found in data set TAB5 of form F0138105");
    SetField(appendixTable, "tab5_a11", 1);  // names are found without regard to case
    EXPECT_EQ(appendixTable.FldVal("TAB5_A11").AsInteger(), 1);
}

TEST_F(StandinTest, SelectFirmIsTrueOnlyForAFirmOfTheStore) {
    const Application application = Application::Create();
    struct Case {
        const char* edrpou;
        Variant branch;
        bool known;
    };
    // Number and branch must both match. An empty or left-out branch finds only a firm without
    // one, and the number 1 counts as the branch "1".
    const Case cases[] = {
        {kFirm, "", true},          {kFirm, Variant::Missing(), true},
        {kFirm, kBranch, false},    {kFirmWithBranch, kBranch, true},
        {kFirmWithBranch, 1, true}, {kFirmWithBranch, "", false},
        {"99999999", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(application.SelectFirm(c.edrpou, c.branch), c.known) << c.edrpou;
    }
    // Earlier cases selected a firm, but the last one failed, and a failed SelectFirm leaves no
    // firm selected. The check therefore depends on a failing case standing last.
    EXPECT_EQ(ErrorOf([&] { application.documentsdataset(CharCodeFilter("J0103803")); }),
              "No firm is selected: call SelectFirm first");
}

TEST_F(StandinTest, AFirmSeesOnlyItsOwnDocumentsOfTheFilteredForm) {
    const Application first = OpenFirm();
    const Document declaration = NewDocument(first, "J0103803");
    declaration.Save();
    NewDocument(first, "J0138103").Save();
    NewDocument(first, "J0103805").Save();
    // Three documents were saved, each of another form, so a count of 1 shows the filter at work.
    EXPECT_EQ(RecordCount(first.documentsdataset(CharCodeFilter("J0103803"))), 1);

    const Application second = Application::Create();
    ASSERT_TRUE(second.SelectFirm(kFirmWithBranch, kBranch));
    EXPECT_EQ(RecordCount(second.documentsdataset(CharCodeFilter("J0103803"))), 0);
    // The code does exist, but under the first firm; a document opens only for the firm that owns
    // it.
    EXPECT_NE(ErrorOf([&] { second.OpenDocumentByCode(declaration.CARDCODE()); }).find("has no document with code"),
              std::string::npos);
}

TEST_F(StandinTest, OnlyTheCharCodeFilterIsUnderstood) {
    const Application application = OpenFirm();
    NewDocument(application, "J0103803").Save();
    // Spaces and the letter case of the field name make no difference.
    EXPECT_EQ(RecordCount(application.documentsdataset(" ( charcode='J0103803' ) ")), 1);
    // In turn another field, an added condition, a form code without quotes and a stray quote.
    // Each is refused whole, since obeying only part of a filter would list the wrong documents.
    for (const char* filter : {"(FormCode = 'J0103803')", "(CharCode = 'J0103803') OR (1 = 1)", "CharCode = J0103803",
                               "(CharCode = 'J0103803'')"}) {
        EXPECT_EQ(ErrorOf([&] { application.documentsdataset(filter); }),
                  std::string("The stand-in M.E.Doc understands only the documents filter (CharCode = '<form "
                              "code>'), not: ") +
                      filter);
    }
}

TEST_F(StandinTest, TheApplicationObjectCanBeMadeOnlyWhileTheStandinServes) {
    // Creation has to work first, so that the failures below can be put down to the sign being
    // dropped.
    EXPECT_NO_THROW(Application::Create());
    StopServing();
    EXPECT_EQ(ErrorOf([] { Application::Create(); }), "M.E.Doc is not running");
    // Asking by ProgID, here in lower case, meets the same check as Application::Create.
    EXPECT_EQ(ErrorOf([] { automation::CreateObject("medoc.zapplication"); }), "M.E.Doc is not running");
}

}  // namespace
}  // namespace zvit::medoc::testing
