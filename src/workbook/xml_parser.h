#pragma once

#include "workbook/part_sink.h"

#include <span>
#include <string_view>
#include <vector>

namespace zvit::workbook {

// An attribute of an element: its name without namespace prefix, its value
// with references replaced.
struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};
using XmlAttributes = std::span<const XmlAttribute>;

// Receives the events of one XML part. Names come without their namespace
// prefix ("x:c" arrives as "c"); the views last for the call only. The text
// of an element may come in several pieces.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(std::string_view name, XmlAttributes attributes) = 0;
    virtual void EndElement(std::string_view name) = 0;
    virtual void Characters(std::string_view text) = 0;
};

// The value of an attribute by its name, or empty.
std::string_view AttributeValue(XmlAttributes attributes, std::string_view name);

// The name after its namespace prefix: "c" of "x:c". Inline: every element
// and attribute of a large worksheet passes through it.
inline std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A streaming XML parser over expat, for the small parts of a workbook. It refuses any document type
// declaration, so that no entity is ever declared, let alone expanded.
// Faults: XmlDeclarations, Damaged.
class XmlParser final : public PartSink {
public:
    explicit XmlParser(XmlHandler& handler);
    ~XmlParser() override;
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    std::span<char> Room() override;
    void Filled(std::size_t count) override;
    void Finish() override;

    struct Context;  // what expat's callbacks reach

private:
    // Hands the bytes kept to expat.
    void Parse(bool last);

    Context* context_;
};

}  // namespace zvit::workbook
