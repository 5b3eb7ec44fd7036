#include "scripthost/script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvit::scripthost {
namespace {

TEST(ScriptParser, ReadsTheStatementsTheGeneratorWrites) {
    const std::string text =
        "set App = CreateObject(\"Medoc.ZApplication\")\r\n"
        "sf = App.SelectFirm(\"32145678\", \"\")\r\n"
        " Dim fso, tf\r\n"
        "  Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
        " IF sf  THEN\r\n"
        "aDate = CDATE(\"01.12.2024\")\r\n"
        "set Doc1=App.OpenOrCreateByExDocID(\"J0103805\" , 30 , aDate,  , \"GUID\" , 0 )\r\n"
        "Tab11.Fields.Item(\"TAB1_A3\").Value = -1.75\r\n"
        "Tab1.Fields.Item(\"TAB1_A2\").Value =\"a \"\"b\"\"\" & vbCrLf & \"c\" & Chr(9)\r\n"
        "Doc.IDPARENT=tmp_id_par ' a comment\r\n"
        "  end if\r\n"
        "  tf.Close\r\n"
        "tf.WriteLine \"x\", 1\r\n";
    const Script script = ParseScript(text);
    std::vector<Statement> statements;
    StatementReader reader = script.Statements();
    while (std::optional<Statement> statement = reader.Next()) statements.push_back(std::move(*statement));
    ASSERT_EQ(statements.size(), 13u);
    EXPECT_EQ(statements[4].line, 5);
    EXPECT_TRUE(std::holds_alternative<IfStatement>(statements[4].node));
    EXPECT_TRUE(std::holds_alternative<EndIfStatement>(statements[10].node));
    EXPECT_EQ(statements[10].line, 11);

    const auto& open = std::get<Assignment>(statements[6].node);
    const auto& call = std::get<MemberAccess>(open.value->node);
    EXPECT_EQ(call.member, "OpenOrCreateByExDocID");
    ASSERT_EQ(call.arguments.size(), 6u);
    EXPECT_EQ(call.arguments[3], nullptr) << "the empty fourth argument is left out";

    const auto& text2 = std::get<Assignment>(statements[8].node);
    const auto& concatenation = std::get<Concatenation>(text2.value->node);
    const auto& quoted = std::get<Concatenation>(std::get<Concatenation>(concatenation.left->node).left->node);
    EXPECT_EQ(std::get<TextLiteral>(quoted.left->node).text, "a \"b\"") << "doubled quotes made single";

    EXPECT_TRUE(std::holds_alternative<CallStatement>(statements[11].node));
    const auto& parenless = std::get<MemberAccess>(std::get<CallStatement>(statements[12].node).call->node);
    EXPECT_EQ(parenless.arguments.size(), 2u);
}

TEST(ScriptParser, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x = 1\ny = \"open\n", "line 2: unterminated string"},
        {"a = 1\n\nIF a THEN\nb = 2\n", "line 3: IF without END IF"},
        {"END IF\n", "line 1: END IF without IF"},
        {"x = 1\nFor i = 1 To 3\n", "line 2: expected the end of the statement"},
        {"x = 1 +\n", "line 1: unexpected character '+'"},
        {"IF x THEN y = 1\n", "line 1: only the block form of IF … THEN … END IF is supported"},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(ScriptParser, ExpressionsNestedTooDeeplyAreAnErrorOfTheirLine) {
    constexpr int kHostile = 30000;  // once the end of the host, out of stack
    const std::vector<std::string> lines = {
        "x = " + Repeated("-", kHostile) + "1",
        "x = " + Repeated("(", kHostile) + "1" + Repeated(")", kHostile),
        "x = 1" + Repeated(" & 1", kHostile),
        "x = a" + Repeated(".b", kHostile),
        "a.b " + Repeated("Chr(", kHostile) + "1" + Repeated(")", kHostile),
    };
    for (const std::string& line : lines) {
        try {
            ParseScript("Dim x\n" + line + "\n");
            ADD_FAILURE() << "taken: " << line.substr(0, 40);
        } catch (const ScriptError& error) {
            EXPECT_STREQ(error.what(), "line 2: expression nested too deeply") << line.substr(0, 40);
        }
    }
    // Nesting far deeper than the generator's is still read.
    EXPECT_NO_THROW(
        ParseScript("x = " + Repeated("-(", 12) + "1" + Repeated(")", 12) + Repeated(" & a.b.c", 12) + "\n"));
}

}  // namespace
}  // namespace zvit::scripthost
