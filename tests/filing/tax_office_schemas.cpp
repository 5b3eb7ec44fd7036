/*
 * Checks XML documents against the tax office's schemas with libxml2 and reads values out of their
 * DECLARBODY for the tests. A schema is compiled from the source tree at its first use and kept in
 * the object's map, so later checks against it reuse the result. The readers take an already
 * parsed document and share one walk over the body.
 */
#include "filing/tax_office_schemas.h"

#include <stdexcept>

namespace zvit::testing {
namespace {

void CollectError(void* messages, xmlError* error) {
    auto& text = *static_cast<std::string*>(messages);
    // No line break is added between errors, because libxml2 ends its messages with one.
    text += "line " + std::to_string(error->line) + ": " + (error->message ? error->message : "?");
}

// The elements of DECLARBODY.
template <typename Visit>
void ForEachBodyElement(xmlDoc* document, const std::string& name, Visit visit) {
    // Goes exactly two levels down, so an element of that name nested deeper in the body is not
    // visited.
    for (xmlNode* part = xmlDocGetRootElement(document)->children; part; part = part->next) {
        if (part->type != XML_ELEMENT_NODE || xmlStrcmp(part->name, BAD_CAST "DECLARBODY") != 0) continue;
        for (xmlNode* element = part->children; element; element = element->next) {
            if (element->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(element->name)) {
                visit(element);
            }
        }
    }
}

std::string TextOf(xmlNode* element) {
    xmlChar* content = xmlNodeGetContent(element);
    std::string text = reinterpret_cast<const char*>(content);
    // xmlNodeGetContent hands over its own copy, which must go back through libxml2's free.
    xmlFree(content);
    return text;
}

}  // namespace

xmlSchema* TaxOfficeSchemas::Compiled(const std::string& schema) {
    auto& compiled = schemas_[schema];
    // A failed compile leaves a null entry, so the next call for that schema tries again.
    if (!compiled) {
        const std::string path = std::string(ZVIT_SOURCE_DIR) + "/tests/data/tax-office-schemas/" + schema + ".xsd";
        xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(path.c_str());
        compiled.reset(xmlSchemaParse(parser));
        xmlSchemaFreeParserCtxt(parser);
        if (!compiled) throw std::runtime_error("the schema " + path + " does not compile");
    }
    return compiled.get();
}

std::string TaxOfficeSchemas::Errors(const std::string& document, const std::string& schema) {
    std::string errors;
    // Compiled may throw, but it runs before the context is made, so nothing leaks.
    xmlSchemaValidCtxt* validation = xmlSchemaNewValidCtxt(Compiled(schema));
    xmlSchemaSetValidStructuredErrors(validation, CollectError, &errors);
    const XmlDocument parsed = ReadXml(document);
    if (!parsed) {
        errors = "not well-formed XML";
    } else if (xmlSchemaValidateDoc(validation, parsed.get()) != 0 && errors.empty()) {
        errors = "invalid";
    }
    xmlSchemaFreeValidCtxt(validation);
    return errors;
}

XmlDocument ReadXml(const std::string& bytes) {
    // Null when the bytes cannot be parsed. XML_PARSE_NONET bars network access, XML_PARSE_HUGE
    // lifts the parser's size limits.
    return XmlDocument(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "document.xml", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_HUGE));
}

std::vector<std::string> BodyTexts(xmlDoc* document, const std::string& name) {
    std::vector<std::string> texts;
    ForEachBodyElement(document, name, [&](xmlNode* element) { texts.push_back(TextOf(element)); });
    return texts;
}

std::map<int, std::string> ColumnCells(xmlDoc* document, const std::string& name) {
    std::map<int, std::string> cells;
    ForEachBodyElement(document, name, [&](xmlNode* element) {
        xmlChar* row = xmlGetProp(element, BAD_CAST "ROWNUM");
        // When a row number repeats, the last element's text stays.
        cells[std::stoi(reinterpret_cast<const char*>(row))] = TextOf(element);
        xmlFree(row);
    });
    return cells;
}

}  // namespace zvit::testing
