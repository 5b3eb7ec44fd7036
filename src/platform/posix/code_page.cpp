#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace zvit::platform {
namespace {

constexpr char kDefaultCharacter = '?';

// Code page 1251: the characters of the bytes 0x80 to 0xBF (0 where the code
// page has none); the bytes 0xC0 to 0xFF are А … я, U+0410 to U+044F in order.
constexpr std::array<char32_t, 64> kUpperHalfStart = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
constexpr char32_t kCyrillicA = 0x0410;
constexpr char32_t kCyrillicSmallYa = 0x044F;
constexpr unsigned kCyrillicAByte = 0xC0;

// Every character of the code page lies below this one.
constexpr char32_t kBeyondCodePage = 0x2200;

// The byte of each character below kBeyondCodePage; the default character
// for those the code page lacks.
constexpr std::array<char, kBeyondCodePage> kCp1251Bytes = [] {
    std::array<char, kBeyondCodePage> bytes{};
    bytes.fill(kDefaultCharacter);
    for (char32_t c = 0; c < 0x80; ++c) bytes[c] = static_cast<char>(c);
    for (char32_t c = kCyrillicA; c <= kCyrillicSmallYa; ++c) {
        bytes[c] = static_cast<char>(kCyrillicAByte + (c - kCyrillicA));
    }
    for (std::size_t i = 0; i < kUpperHalfStart.size(); ++i) {
        if (kUpperHalfStart[i] != 0) bytes[kUpperHalfStart[i]] = static_cast<char>(0x80 + i);
    }
    return bytes;
}();

char Cp1251Byte(char32_t character) {
    return character < kBeyondCodePage ? kCp1251Bytes[character] : kDefaultCharacter;
}

struct Decoded {
    char32_t character;
    std::size_t length;  // 0 when the bytes are no UTF-8 character
};

// One UTF-8 character at the start of the bytes; overlong forms and
// surrogates count as malformed.
Decoded DecodeUtf8(const unsigned char* bytes, std::size_t available) {
    struct Form {
        unsigned leadFrom, leadTo;  // the lead bytes of this length
        std::size_t length;
        unsigned leadBits;
        char32_t smallest;
    };
    static constexpr Form kForms[] = {
        {0xC0, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};
    const unsigned lead = bytes[0];
    const auto form = std::find_if(std::begin(kForms), std::end(kForms),
                                   [lead](const Form& f) { return lead >= f.leadFrom && lead <= f.leadTo; });
    if (form == std::end(kForms)) return {0, 0};
    const std::size_t length = form->length;
    const char32_t smallest = form->smallest;
    char32_t character = lead & form->leadBits;
    if (length > available) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return {0, 0};
        character = (character << 6) | (bytes[i] & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < smallest || character > 0x10FFFF || surrogate) return {0, 0};
    return {character, length};
}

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

char32_t Cp1251Character(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= kCyrillicAByte) return kCyrillicA + (byte - kCyrillicAByte);
    const char32_t character = kUpperHalfStart[byte - 0x80];
    return character != 0 ? character : 0xFFFD;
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
        AppendUtf8(utf8, Cp1251Character(static_cast<unsigned char>(*asciiEnd)));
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
        const Decoded decoded = DecodeUtf8(at, static_cast<std::size_t>(end - at));
        *out++ = decoded.length == 0 ? kDefaultCharacter : Cp1251Byte(decoded.character);
        at += std::max<std::size_t>(decoded.length, 1);
    }
    converted.resize(static_cast<std::size_t>(out - converted.data()));
    return converted;
}

}  // namespace zvit::platform
