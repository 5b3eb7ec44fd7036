#include "platform/code_page.h"

#include "platform/windows_1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace zvit::platform {
namespace {

constexpr char kDefaultCharacter = '?';

void AppendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::string AnsiCodePageToUtf8(const std::string& ansi) {
    std::string utf8;
    utf8.reserve(ansi.size() + ansi.size() / 4);
    const auto isAscii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
    auto at = ansi.begin();
    while (at != ansi.end()) {
        // ASCII stays as it is: whole runs of it at a time.
        const auto asciiEnd = std::find_if_not(at, ansi.end(), isAscii);
        utf8.append(at, asciiEnd);
        if (asciiEnd == ansi.end()) break;
        AppendUtf8(utf8, Windows1251Character(static_cast<unsigned char>(*asciiEnd)));
        at = asciiEnd + 1;
    }
    return utf8;
}

std::string Utf8ToAnsiCodePage(std::string_view utf8) {
    // Every character becomes one byte, so the result is never longer.
    std::string converted(utf8.size(), '\0');
    char* out = converted.data();
    const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = at + utf8.size();
    while (at != end) {
        // The script is mostly ASCII: eight bytes at a time while they are.
        while (end - at >= 8) {
            constexpr std::uint64_t kHighBits = 0x8080808080808080;
            std::uint64_t eight = 0;
            std::memcpy(&eight, at, 8);
            if ((eight & kHighBits) != 0) break;
            std::memcpy(out, &eight, 8);
            at += 8;
            out += 8;
        }
        for (; at != end && *at < 0x80; ++at) *out++ = static_cast<char>(*at);
        if (at == end) break;
        const Utf8Character decoded =
            DecodeUtf8(std::string_view(reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at)));
        *out++ =
            decoded.length == 0 ? kDefaultCharacter : Windows1251Byte(decoded.character).value_or(kDefaultCharacter);
        at += std::max<std::size_t>(decoded.length, 1);
    }
    converted.resize(static_cast<std::size_t>(out - converted.data()));
    return converted;
}

}  // namespace zvit::platform
