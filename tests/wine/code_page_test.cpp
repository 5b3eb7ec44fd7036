#include "core/script_file.h"
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace zvit {
namespace {

// Wine takes the ANSI code page from the Ukrainian locale the tests run under.
TEST(AnsiCodePage, IsCodePage1251) { EXPECT_EQ(GetACP(), 1251u); }

ScriptLines LinesOf(std::initializer_list<const char*> texts) {
    ScriptLines lines;
    for (const char* text : texts) lines.Add(text);
    return lines;
}

// The lines and bytes of the portable conversion's own test.
TEST(AnsiCodePage, ScriptLinesAsThePortableConversionWritesThem) {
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

TEST(AnsiCodePage, ACharacterTheCodePageLacksBecomesTheDefaultOneNotALookAlike) {
    // Best-fit tables would turn these into e, a and I.
    EXPECT_EQ(platform::Utf8ToAnsiCodePage("é ā Ⅰ 中 😀"), "? ? ? ? ?");
}

TEST(AnsiCodePage, ReadsBackAsUtf8) {
    EXPECT_EQ(platform::AnsiCodePageToUtf8("\xCF\xE5\xF0\xE5\xE4\xE0\xED \xA5\xB4\xAA\xBA\xAF\xBF \xB9 \x88"),
              "Передан ҐґЄєЇї № €");
    EXPECT_EQ(platform::AnsiCodePageToUtf8("plain"), "plain");
}

}  // namespace
}  // namespace zvit
