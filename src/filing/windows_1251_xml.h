#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zvit::filing {

// An XML document written in code page 1251, as the tax office's files are:
// one element a line, texts escaped, and every character the code page
// lacks as a character reference, so that no text loses a letter.
// Parts of it can be written apart and appended in the order the schema
// wants, so that a table is written in one pass over its rows.
class Windows1251Xml {
public:
    // The XML declaration naming the encoding, which begins a file.
    void Declaration();

    // <name attributes>; the attributes are written as given (ASCII).
    void Open(std::string_view name, std::string_view attributes = {});
    void Close(std::string_view name);
    // <name>text</name>, the text UTF-8. Throws UserError for a text with a
    // control character XML cannot carry.
    void Element(std::string_view name, std::string_view text);
    // A cell of a table column: <name ROWNUM="row">text</name>.
    void Cell(std::string_view name, std::size_t row, std::string_view text);

    void Append(const Windows1251Xml& part) { bytes_ += part.bytes_; }
    // Room for `bytes` more, so that a large document grows once.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes_.size() + bytes); }
    std::size_t Size() const { return bytes_.size(); }

    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }

private:
    void Text(std::string_view utf8);
    void CharacterReference(char32_t character);

    std::string bytes_;
};

}  // namespace zvit::filing
