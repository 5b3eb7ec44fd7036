#include "platform/windows_1251.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zvit::platform {
namespace {

// The characters of the bytes 0x80 to 0xBF (0 where the code page has
// none); the bytes 0xC0 to 0xFF are А … я, U+0410 to U+044F in order.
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

// The byte of each character below kBeyondCodePage, 0 for those the code
// page lacks (the character 0 itself is byte 0, told apart by the caller).
constexpr std::array<char, kBeyondCodePage> kBytes = [] {
    std::array<char, kBeyondCodePage> bytes{};
    for (char32_t c = 0; c < 0x80; ++c) bytes[c] = static_cast<char>(c);
    for (char32_t c = kCyrillicA; c <= kCyrillicSmallYa; ++c) {
        bytes[c] = static_cast<char>(kCyrillicAByte + (c - kCyrillicA));
    }
    for (std::size_t i = 0; i < kUpperHalfStart.size(); ++i) {
        if (kUpperHalfStart[i] != 0) bytes[kUpperHalfStart[i]] = static_cast<char>(0x80 + i);
    }
    return bytes;
}();

}  // namespace

std::optional<char> Windows1251Byte(char32_t character) {
    if (character == 0) return '\0';
    if (character >= kBeyondCodePage || kBytes[character] == 0) return std::nullopt;
    return kBytes[character];
}

char32_t Windows1251Character(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= kCyrillicAByte) return kCyrillicA + (byte - kCyrillicAByte);
    const char32_t character = kUpperHalfStart[byte - 0x80];
    return character != 0 ? character : 0xFFFD;
}

Utf8Character DecodeUtf8(std::string_view text) {
    struct Form {
        unsigned leadFrom, leadTo;  // the lead bytes of this length
        std::size_t length;
        unsigned leadBits;
        char32_t smallest;
    };
    static constexpr Form kForms[] = {
        {0xC0, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};
    if (text.empty()) return {};
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    const auto form = std::find_if(std::begin(kForms), std::end(kForms),
                                   [lead](const Form& f) { return lead >= f.leadFrom && lead <= f.leadTo; });
    if (form == std::end(kForms) || form->length > text.size()) return {};
    char32_t character = lead & form->leadBits;
    for (std::size_t i = 1; i < form->length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        character = (character << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < form->smallest || character > 0x10FFFF || surrogate) return {};
    return {character, form->length};
}

}  // namespace zvit::platform
