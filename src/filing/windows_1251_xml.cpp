#include "filing/windows_1251_xml.h"

#include "core/errors.h"
#include "core/text_helpers.h"
#include "platform/windows_1251.h"

#include <charconv>

namespace zvit::filing {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

void Windows1251Xml::Declaration() {
    bytes_ += "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    bytes_ += kLineBreak;
}

void Windows1251Xml::Open(std::string_view name, std::string_view attributes) {
    bytes_ += '<';
    bytes_ += name;
    if (!attributes.empty()) {
        bytes_ += ' ';
        bytes_ += attributes;
    }
    bytes_ += '>';
    bytes_ += kLineBreak;
}

void Windows1251Xml::Close(std::string_view name) {
    bytes_ += "</";
    bytes_ += name;
    bytes_ += '>';
    bytes_ += kLineBreak;
}

void Windows1251Xml::Element(std::string_view name, std::string_view text) {
    bytes_ += '<';
    bytes_ += name;
    bytes_ += '>';
    Text(text);
    Close(name);
}

void Windows1251Xml::Cell(std::string_view name, std::size_t row, std::string_view text) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), row).ptr;
    bytes_ += '<';
    bytes_ += name;
    bytes_ += " ROWNUM=\"";
    bytes_.append(digits, end);
    bytes_ += "\">";
    Text(text);
    Close(name);
}

void Windows1251Xml::Text(std::string_view utf8) {
    while (!utf8.empty()) {
        const platform::Utf8Character decoded = platform::DecodeUtf8(utf8);
        const char32_t character = decoded.length == 0 ? char32_t{0xFFFD} : decoded.character;
        utf8.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
        if (IsForbiddenInXml(character)) {
            throw UserError("Текст для податкової містить керівний символ (код " +
                            std::to_string(static_cast<unsigned>(character)) + "), якого XML не допускає.");
        }
        switch (character) {
            case '&': bytes_ += "&amp;"; continue;
            case '<': bytes_ += "&lt;"; continue;
            case '>': bytes_ += "&gt;"; continue;
            // A bare CR would become a line feed when the file is read.
            case '\r': bytes_ += "&#13;"; continue;
            default: break;
        }
        if (const std::optional<char> byte = platform::Windows1251Byte(character)) {
            bytes_ += *byte;
        } else {
            CharacterReference(character);
        }
    }
}

void Windows1251Xml::CharacterReference(char32_t character) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), static_cast<std::uint32_t>(character)).ptr;
    bytes_ += "&#";
    bytes_.append(digits, end);
    bytes_ += ';';
}

}  // namespace zvit::filing
