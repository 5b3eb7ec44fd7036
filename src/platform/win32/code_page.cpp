#include "platform/code_page.h"

#include "win32/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace zvit::platform {
namespace {

// A character beyond the 16-bit range is two UTF-16 units, which the
// conversion would turn into two default characters. No ANSI code page has
// such characters, so each becomes one U+FFFD, and so one default character.
void OneUnitPerCharacter(std::wstring& wide) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < wide.size(); ++i, ++kept) {
        const bool pair = IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]);
        wide[kept] = pair ? L'\xFFFD' : wide[i];
        if (pair) ++i;
    }
    wide.resize(kept);
}

}  // namespace

std::string Utf8ToAnsiCodePage(std::string_view utf8) {
    const bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(utf8);

    std::wstring wide = win32::ToWide(std::string(utf8));
    OneUnitPerCharacter(wide);
    const int size = static_cast<int>(wide.size());
    // No look-alike letters: what the code page lacks becomes its own default character.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, converted.data(), length, nullptr, nullptr);
    return converted;
}

std::string AnsiCodePageToUtf8(const std::string& ansi) {
    if (ansi.empty()) return {};
    const int size = static_cast<int>(ansi.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
    return win32::ToUtf8(wide);
}

}  // namespace zvit::platform
