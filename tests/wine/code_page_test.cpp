#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace zvit::platform {
namespace {

// Wine takes the ANSI code page from the Ukrainian locale the tests run under.
TEST(AnsiCodePage, IsCodePage1251) { EXPECT_EQ(GetACP(), 1251u); }

struct Conversion {
    const char* utf8;
    const char* ansi;
};

// The letters of Ukrainian and Russian texts and the signs of a register.
constexpr Conversion kRepresentable[] = {
    {"АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ",
     "\xC0\xC1\xC2\xC3\xA5\xC4\xC5\xAA\xC6\xC7\xC8\xB2\xAF\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7"
     "\xD8\xD9\xDC\xDE\xDF"},
    {"абвгґдеєжзиіїйклмнопрстуфхцчшщьюя",
     "\xE0\xE1\xE2\xE3\xB4\xE4\xE5\xBA\xE6\xE7\xE8\xB3\xBF\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7"
     "\xF8\xF9\xFC\xFE\xFF"},
    {"ЁёЪъЫыЭэ", "\xA8\xB8\xDA\xFA\xDB\xFB\xDD\xFD"},
    {"«Поле №1» — пай’ї 3,5 €", "\xAB\xCF\xEE\xEB\xE5 \xB9\x31\xBB \x97 \xEF\xE0\xE9\x92\xBF 3,5 \x88"},
    {"set App = CreateObject(\"Medoc.ZApplication\")", "set App = CreateObject(\"Medoc.ZApplication\")"},
};

TEST(AnsiCodePage, UkrainianAndRussianTextsBothWays) {
    for (const Conversion& conversion : kRepresentable) {
        EXPECT_EQ(Utf8ToAnsiCodePage(conversion.utf8), conversion.ansi) << conversion.utf8;
        EXPECT_EQ(AnsiCodePageToUtf8(conversion.ansi), conversion.utf8) << conversion.utf8;
    }
}

TEST(AnsiCodePage, WhatTheCodePageLacksBecomesOneDefaultCharacterNotALookAlike) {
    // Best-fit tables would make e, a and I of the first three; the last is
    // beyond 16 bits, two UTF-16 units; then a byte that is no UTF-8.
    EXPECT_EQ(Utf8ToAnsiCodePage("é ā Ⅰ 中 😀 \xFF"), "? ? ? ? ? ?");
}

}  // namespace
}  // namespace zvit::platform
