#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zvit::platform {

// Code page 1251, that of Ukrainian and Russian Windows and of the tax
// office's files, whatever the system's own code page is.

// The byte of a character; nothing for a character the code page lacks.
std::optional<char> Windows1251Byte(char32_t character);

// The character of a byte; U+FFFD for the one byte the code page leaves undefined.
char32_t Windows1251Character(unsigned char byte);

// One UTF-8 character at the start of `bytes`; `length` is 0 when they start
// with no character (overlong forms and surrogates included).
struct Utf8Character {
    char32_t character = 0;
    std::size_t length = 0;
};
Utf8Character DecodeUtf8(std::string_view bytes);

}  // namespace zvit::platform
