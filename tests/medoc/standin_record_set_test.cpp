/*
 * Pins down how a record set passes between browsing, editing and inserting, and when a pending
 * change reaches the records. Field writes need an Edit or Append first and go into a buffer,
 * which Post, a further Append, Next or the document's Save commits. AddRecord and Column ask the
 * document for the table anew, so records written through one object must be visible through
 * another.
 */
#include "standin_fixture.h"

namespace zvit::medoc::testing {
namespace {

using automation::VariantType;

// A table of a new declaration, empty.
class StandinRecordSetTest : public StandinTest {
protected:
    StandinRecordSetTest() : application_(OpenFirm()), document_(NewDocument(application_, "J0103803")) {}

    RecordSet Table() const { return document_.DataSets(1); }

    // The TAB1_A1 texts of the records, in order.
    std::string Column() const {
        // Each text is followed by a semicolon, so "a;b;" shows both number and order, and an
        // empty set gives an empty string.
        std::string texts;
        const RecordSet table = Table();
        for (table.First(); !table.Eof(); table.Next()) texts += table.FldVal("TAB1_A1").AsText() + ";";
        return texts;
    }

    void AddRecord(const std::string& text) const {
        const RecordSet table = Table();
        // Append and not Edit, which would change an existing record once the table has one.
        table.Append();
        SetField(table, "TAB1_A1", text);
        table.Post();
    }

    // Has to stay before document_: members are initialised in this order, and the document is
    // made from the application.
    Application application_;
    Document document_;
};

TEST_F(StandinRecordSetTest, WritingAFieldOutsideEditOrInsertIsAnError) {
    const RecordSet table = Table();
    EXPECT_EQ(ErrorOf([&] { SetField(table, "TAB1_A1", "1"); }), "TAB1: Dataset not in edit or insert mode");
    AddRecord("a");
    // The record added in between was posted, and Post ends the insert mode, so a further write
    // needs its own Edit or Append.
    EXPECT_EQ(ErrorOf([&] { SetField(table, "TAB1_A1", "1"); }), "TAB1: Dataset not in edit or insert mode");
    EXPECT_EQ(Column(), "a;");
}

TEST_F(StandinRecordSetTest, EditOnAnEmptySetAppendsARecord) {
    const RecordSet table = Table();
    table.Edit();
    SetField(table, "TAB1_A1", "first");
    table.Post();
    EXPECT_EQ(Column(), "first;");
}

TEST_F(StandinRecordSetTest, AppendPostsThePendingChangeFirst) {
    const RecordSet table = Table();
    table.Edit();
    SetField(table, "TAB1_A1", "1");
    // Posts "1", as the next Append posts "2"; only "3" needs the explicit Post.
    table.Append();
    SetField(table, "TAB1_A1", "2");
    table.Append();
    table.Edit();  // already inserting: no second record
    SetField(table, "TAB1_A1", "3");
    table.Post();
    EXPECT_EQ(Column(), "1;2;3;");
}

TEST_F(StandinRecordSetTest, ANewRecordWithNoFieldWrittenLeavesNoRecord) {
    const RecordSet table = Table();
    // A blank new record is dropped on Post, whether Append began it or Edit on the empty set.
    table.Append();
    table.Post();
    table.Edit();
    table.Post();
    EXPECT_TRUE(table.Eof());
    AddRecord("a");
    table.Append();
    // Posts the blank record before it, which vanishes; the Post below drops the second one, and
    // only "a" remains.
    table.Append();
    table.Post();
    EXPECT_EQ(Column(), "a;");
}

TEST_F(StandinRecordSetTest, EofIsTruePastTheLastRecord) {
    const RecordSet table = Table();
    EXPECT_TRUE(table.Eof());
    table.First();
    EXPECT_TRUE(table.Eof());
    for (const char* text : {"a", "b", "c"}) AddRecord(text);
    table.First();
    EXPECT_FALSE(table.Eof());
    // Two steps lead from a to c, where Eof is still false. The third step passes the end, and a
    // fourth changes nothing.
    table.Next();
    table.Next();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.FldVal("TAB1_A1").AsText(), "c");
    table.Next();
    EXPECT_TRUE(table.Eof());
    table.Next();
    EXPECT_TRUE(table.Eof());
}

TEST_F(StandinRecordSetTest, EditChangesTheCurrentRecordWhenPosted) {
    for (const char* text : {"a", "b", "c"}) AddRecord(text);
    const RecordSet table = Table();
    table.First();
    table.Next();
    table.Edit();
    SetField(table, "TAB1_A1", "B");
    EXPECT_EQ(table.FldVal("TAB1_A1").AsText(), "B");  // the edit buffer
    table.Next();                                      // moving on posts the change
    EXPECT_EQ(Column(), "a;B;c;");
    table.Post();  // nothing pending: changes nothing
    EXPECT_EQ(Column(), "a;B;c;");
}

TEST_F(StandinRecordSetTest, SaveStoresAChangeThatWasNotPosted) {
    const RecordSet table = Table();
    table.Edit();
    SetField(table, "TAB1_A1", "pending");
    // With no Post before it, Save itself must commit what is pending in the document's sets.
    document_.Save();
    const RecordSet stored = application_.OpenDocumentByCode(document_.CARDCODE()).DataSets(1);
    stored.First();
    EXPECT_EQ(stored.FldVal("TAB1_A1").AsText(), "pending");
}

TEST_F(StandinRecordSetTest, MainHoldsOneRecord) {
    const RecordSet main = document_.DataSets();
    // Edit on the empty main set makes its single record. Append is refused from then on, and a
    // second Edit replaces 1234 with 5678.
    main.Edit();
    SetField(main, "DPACD2", "1234");
    main.Post();
    EXPECT_EQ(ErrorOf([&] { main.Append(); }), "MAIN: The data set holds one record only");
    main.Edit();
    SetField(main, "DPACD2", "5678");
    main.Post();
    EXPECT_EQ(RecordCount(main), 1);
    EXPECT_EQ(main.FldVal("DPACD2").AsText(), "5678");
}

TEST_F(StandinRecordSetTest, TheDocumentsDataSetCannotBeChanged) {
    // Puts a record in the list, so that the refusals below cannot be due to an empty set.
    document_.Save();
    const RecordSet documents = application_.documentsdataset(CharCodeFilter("J0103803"));
    documents.First();
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { documents.Edit(); }, [&] { documents.Append(); }, [&] { SetField(documents, "STATUS", 2); }}) {
        EXPECT_EQ(ErrorOf(change), "DOCUMENTS: Cannot modify a read-only dataset");
    }
    EXPECT_EQ(documents.FldVal("STATUS").Type(), VariantType::Int4);
    // DPACD2 belongs to a document's main set; the list has fields of its own.
    EXPECT_EQ(ErrorOf([&] { documents.FldVal("DPACD2"); }), "Field 'DPACD2' not found in the documents data set");
}

}  // namespace
}  // namespace zvit::medoc::testing
