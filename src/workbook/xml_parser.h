#pragma once

#include <string_view>

namespace zvit::workbook {

// Receives the events of one XML part. Names come without their namespace
// prefix ("x:c" arrives as "c").
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // `attributes`: name, value, name, value, …, nullptr, as expat gives them.
    virtual void StartElement(std::string_view name, const char** attributes) = 0;
    virtual void EndElement(std::string_view name) = 0;
    virtual void Characters(std::string_view text) = 0;
};

// The value of an attribute by its name without prefix, or empty.
std::string_view AttributeValue(const char** attributes, std::string_view name);

// A streaming XML parser over expat. It refuses any document type
// declaration, so that no entity is ever declared, let alone expanded.
// Faults: XmlDeclarations, Damaged.
class XmlParser {
public:
    explicit XmlParser(XmlHandler& handler);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    void Feed(std::string_view chunk);
    void Finish();

    struct Context;  // what expat's callbacks reach

private:
    void Parse(const char* data, int length, bool last);

    Context* context_;
};

}  // namespace zvit::workbook
