#include "core/script_file.h"
#include "core/script_runner.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

ScriptLines LinesOf(std::initializer_list<const char*> texts) {
    ScriptLines lines;
    for (const char* text : texts) lines.Add(text);
    return lines;
}

TEST(ScriptFileContent, AnsiCodePageLinesEndedByCrLf) {
    const std::string content = ScriptFileContent(LinesOf({
        "set App = CreateObject(\"Medoc.ZApplication\")",
        "tf.WriteLine(\"Передан\")",
        "\"рілля ҐґЄєЇї №\"",
        "€ – ✓ \xFF",  // ✓ is not in the code page; a stray byte is no character
        "",
    }));
    EXPECT_EQ(content,
              "set App = CreateObject(\"Medoc.ZApplication\")\r\n"
              "tf.WriteLine(\"\xCF\xE5\xF0\xE5\xE4\xE0\xED\")\r\n"
              "\"\xF0\xB3\xEB\xEB\xFF \xA5\xB4\xAA\xBA\xAF\xBF \xB9\"\r\n"
              "\x88 \x96 ? ?\r\n"
              "\r\n");
}

TEST(SaveDeclarationScript, ReplacesTheScriptWithoutByteOrderMark) {
    testing::TestFolder folder;
    const std::string tempDir = folder.Dir() + "tmp";
    folder.Write("tmp/FOREXEMPL.vbs", "an older script that is longer than the new one\r\n");
    SaveDeclarationScript(LinesOf({"Doc.Close()", "  tf.Close"}), tempDir);
    EXPECT_EQ(folder.Read("tmp/FOREXEMPL.vbs"), "Doc.Close()\r\n  tf.Close\r\n");
}

}  // namespace
}  // namespace zvit
