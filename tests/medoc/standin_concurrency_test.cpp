/*
 * Starts two writer programs side by side on one store, waits for both, then opens the listed
 * documents and counts records by the tag in TAB1_A1, so that a lost save shows as a count below
 * 60.
 */
#include "child_process.h"
#include "standin_fixture.h"

#include <map>

namespace zvit::medoc::testing {
namespace {

using zvit::testing::ChildProcess;

TEST_F(StandinTest, TwoProcessesWritingToOneStoreAtOnceLoseNothing) {
    constexpr int kEach = 60;
    ChildProcess first(STANDIN_WRITER_PROGRAM, {kFirm, std::to_string(kEach), "first"});
    ChildProcess second(STANDIN_WRITER_PROGRAM, {kFirm, std::to_string(kEach), "second"});
    EXPECT_EQ(first.ReadErrors(), "");
    EXPECT_EQ(second.ReadErrors(), "");
    ASSERT_EQ(first.Wait(), 0);
    ASSERT_EQ(second.Wait(), 0);

    const Application application = OpenFirm();
    const RecordSet documents = application.documentsdataset(CharCodeFilter("J0103805"));
    std::map<std::string, int> recordsByWriter;
    int documentCount = 0;
    for (documents.First(); !documents.Eof(); documents.Next()) {
        ++documentCount;
        const RecordSet table = application.OpenDocumentByCode(documents.FldVal("CODE")).DataSets(1);
        for (table.First(); !table.Eof(); table.Next()) ++recordsByWriter[table.FldVal("TAB1_A1").AsText()];
    }
    // The writers' external identifiers carry their tag (first-0, second-0), so the two share no
    // document and 60 + 60 = 120 must be listed.
    EXPECT_EQ(documentCount, 2 * kEach);
    EXPECT_EQ(recordsByWriter["first"], kEach);
    EXPECT_EQ(recordsByWriter["second"], kEach);
}

}  // namespace
}  // namespace zvit::medoc::testing
