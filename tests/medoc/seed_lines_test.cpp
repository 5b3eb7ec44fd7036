// The lines of a seed file: a number or a date out of its range is refused
// with a message naming the line, never converted on a guess.
#include "core/errors.h"
#include "medoc/standin/document_json.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zvit::medoc::standin {
namespace {

constexpr std::int64_t kFirm = 1;

// The name seed.jsonl is just the label that error messages begin with; the text itself comes from
// memory.
std::vector<SeedDocument> Read(const std::string& text) {
    std::istringstream lines(text);
    return ReadSeedDocuments(lines, "seed.jsonl", kFirm);
}

// A declaration line with `fields` added.
std::string Line(const std::string& fields) {
    return R"({"form":"J0103803","period":"01.12.2023")" + (fields.empty() ? "" : "," + fields) + "}";
}

// Builds on Line, so the date is the one thing in the line that can be at fault.
std::string WithDate(const std::string& date) { return Line(R"("main":{"DPACD2":{"date":")" + date + R"("}})"); }

TEST(SeedLines, NumbersAndDatesOutOfRangeAreRefusedNamingTheLine) {
    // Many values lie one step outside a limit: 2147483648 and -2147483649 around 32 bits,
    // 9223372036854775808 (2^63) and 18446744073709551616 (2^64) beyond 64 bits. 7.0 is refused
    // although it is whole, and "2" because it is text. Among the dates, 2023 has no 29 February
    // and April has no 31st.
    const std::vector<std::string> refused = {
        Line(R"("code":1e300)"),
        Line(R"("code":7.0)"),
        Line(R"("code":0)"),
        Line(R"("code":-7)"),
        Line(R"("code":2147483648)"),
        Line(R"("code":18446744073709551616)"),
        Line(R"("idparent":1e300)"),
        Line(R"("idparent":9223372036854775808)"),
        Line(R"("status":1e300)"),
        Line(R"("status":2147483648)"),
        Line(R"("status":-2147483649)"),
        Line(R"("status":"2")"),
        WithDate("2024-13-45T99:99:99"),
        WithDate("2023-02-29T00:00:00"),
        WithDate("2024-04-31T00:00:00"),
        WithDate("2024-01-01T24:00:00"),
        WithDate("2024-01-01T00:60:00"),
        WithDate("2024-01-01T00:00:00 and more"),
        WithDate("2024-1-01T00:00:00"),
        WithDate("0099-12-31T00:00:00"),
        WithDate("+024-01-01T00:00:00"),
        R"({"form":"J0103803","period":"01.13.2023"})",
        R"({"form":"J0103803","period":"-1.01.2023"})",
    };
    for (const std::string& line : refused) {
        try {
            // A good line and an empty one come first, so the bad line is the third: empty lines
            // are skipped but still counted.
            Read(Line("") + "\n\n" + line + "\n");
            ADD_FAILURE() << "taken: " << line;
        } catch (const UserError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("seed.jsonl, line 3: ")) << error.what();
        }
    }
}

// The counterpart of the refusals: the outermost accepted values, such as the years 0100 and 9999
// and 29 February of the leap year 2024.
TEST(SeedLines, TheRangesThemselvesAreTaken) {
    const std::vector<SeedDocument> documents =
        Read(Line(R"("code":2147483647,"idparent":1,"status":-2147483648)") + "\n" +
             Line(R"("code":1,"status":2147483647)") + "\n" + WithDate("2024-02-29T23:59:59") + "\n" +
             WithDate("0100-01-01T00:00:00") + "\n" + WithDate("9999-12-31T00:00:00") + "\n");
    ASSERT_EQ(documents.size(), 5u);
    EXPECT_EQ(documents[0].document.code, 2147483647);
    EXPECT_EQ(documents[0].document.parent, 1);
    EXPECT_EQ(documents[0].document.status, -2147483648);
    EXPECT_EQ(documents[1].document.status, 2147483647);
    EXPECT_EQ(documents[4].line, 5);
    // Written back as JSON, the date must give the same text, down to the last second of the day.
    EXPECT_EQ(DocumentToJson(documents[2].document)["main"]["DPACD2"]["date"], "2024-02-29T23:59:59");
}

}  // namespace
}  // namespace zvit::medoc::standin
