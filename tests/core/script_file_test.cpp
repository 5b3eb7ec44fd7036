#include "core/script_file.h"

#include "platform/code_page.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zvit {
namespace {

void WriteScript(const std::string& path, std::initializer_list<std::string> texts) {
    ScriptFile file(path, StreamTarget::Refuse);
    for (const std::string& text : texts) file.Lines().Add(text);
    file.Commit();
}

TEST(ScriptFile, AnsiCodePageLinesEndedByCrLfWithoutByteOrderMark) {
    testing::TestFolder folder;
    WriteScript(folder.Dir() + "FOREXEMPL.vbs",
                {
                    "set App = CreateObject(\"Medoc.ZApplication\")",
                    "tf.WriteLine(\"Передан\")",
                    "\"рілля ҐґЄєЇї №\"",
                    "€ – ✓ \xFF",  // ✓ is not in the code page; a stray byte is no character
                    "",
                });
    EXPECT_EQ(folder.Read("FOREXEMPL.vbs"),
              "set App = CreateObject(\"Medoc.ZApplication\")\r\n"
              "tf.WriteLine(\"\xCF\xE5\xF0\xE5\xE4\xE0\xED\")\r\n"
              "\"\xF0\xB3\xEB\xEB\xFF \xA5\xB4\xAA\xBA\xAF\xBF \xB9\"\r\n"
              "\x88 \x96 ? ?\r\n"
              "\r\n");
}

TEST(ScriptFile, AScriptOfManyPiecesArrivesWhole) {
    testing::TestFolder folder;
    ScriptLines inMemory;
    ScriptFile file(folder.Dir() + "FOREXEMPL.vbs", StreamTarget::Refuse);
    for (int i = 0; i < 20000; ++i) {
        // Two-byte letters across every piece boundary.
        const std::string line = "Tab1.Fields.Item(\"TAB1_A3\").Value =\"Ділянка №" + std::to_string(i) + "\"";
        inMemory.Add(line);
        file.Lines().Add(line);
    }
    file.Commit();
    const std::string content = folder.Read("FOREXEMPL.vbs");
    EXPECT_GT(content.size(), std::size_t{4} << 16) << "the script spans several pieces";
    EXPECT_EQ(content, platform::Utf8ToAnsiCodePage(inMemory.Text()));
}

TEST(ScriptFile, ReplacesAnOlderScriptOnlyOnCommit) {
    testing::TestFolder folder;
    const std::string path = folder.Dir() + "FOREXEMPL.vbs";
    const std::string older = "an older script that is longer than the new one\r\n";
    folder.Write("FOREXEMPL.vbs", older);
    {
        ScriptFile abandoned(path, StreamTarget::Refuse);
        abandoned.Lines().Add("Doc.Close()");
    }
    EXPECT_EQ(folder.Read("FOREXEMPL.vbs"), older) << "a script not committed leaves the older one";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "and no temporary file";

    WriteScript(path, {"Doc.Close()", "  tf.Close"});
    EXPECT_EQ(folder.Read("FOREXEMPL.vbs"), "Doc.Close()\r\n  tf.Close\r\n");
}

}  // namespace
}  // namespace zvit
