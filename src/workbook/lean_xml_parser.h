#pragma once

#include "workbook/part_sink.h"
#include "workbook/xml_parser.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zvit::workbook {

// A streaming XML parser for the large parts of a workbook (the worksheet,
// the shared strings), which hold plain elements, attributes and text by
// the hundred thousand: it reads them where they were expanded, copying
// only a tag or text cut by the end of the bytes at hand. It takes what
// those parts may hold: the XML declaration, processing instructions,
// comments, CDATA sections, the five predefined entities and character
// references; it refuses a document type declaration (XmlDeclarations), as
// XmlParser does. Damaged: tags that do not nest or match, markup that is
// not well formed (a comment holding "--", "]]>" in text, an XML
// declaration that is damaged or not first, a processing instruction of a
// target "xml" in any case elsewhere), text outside the root element, an
// unknown reference, bytes that are no UTF-8 or characters XML does not
// allow.
class LeanXmlParser final : public PartSink {
public:
    explicit LeanXmlParser(XmlHandler& handler);

    std::span<char> Room() override;
    void Filled(std::size_t count) override;
    void Finish() override;

private:
    void Parse(bool last);
    // Each returns the bytes it took from `at`, or 0 when they are cut short.
    std::size_t Text(const char* at, const char* end, bool last);
    std::size_t Markup(const char* at, const char* end);
    std::size_t StartTag(const char* at, const char* end);
    std::size_t EndTag(const char* at, const char* end);
    std::size_t ProcessingInstruction(const char* at, const char* end);
    std::size_t Comment(const char* at, const char* end);
    std::size_t CharacterData(const char* at, const char* end);
    bool NamesRepeat();
    void CloseElement(std::string_view name);
    void Deliver(std::string_view text, bool characterData);

    XmlHandler& handler_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;           // the first byte not parsed yet
    std::size_t checked_ = 0;         // the first byte not checked as UTF-8 yet
    std::size_t end_ = 0;             // the end of the bytes expanded so far
    std::size_t retryAt_ = 0;         // where the checked bytes must reach before parsing goes on
    bool started_ = false;            // past a byte order mark
    bool declarationAllowed_ = true;  // nothing but a byte order mark parsed yet
    std::string openNames_;           // the open elements' names as written, each followed by '>'
    std::size_t depth_ = 0;
    bool rootEnded_ = false;
    std::vector<XmlAttribute> attributes_;
    std::vector<std::string_view> sortedNames_;  // kept for its capacity
    std::vector<std::string> decodedValues_;
    std::string decodedText_;
};

}  // namespace zvit::workbook
