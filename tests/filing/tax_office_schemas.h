#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zvit::testing {

// The tax office's schemas of the form (tests/data/tax-office-schemas), each
// compiled once, and documents checked against them with libxml2.
class TaxOfficeSchemas {
public:
    // The messages of every error, one per line; empty for a valid document.
    // `schema` is the form's code: "J0103806".
    std::string Errors(const std::string& document, const std::string& schema);

private:
    struct SchemaDeleter {
        void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
    };
    xmlSchema* Compiled(const std::string& schema);

    std::map<std::string, std::unique_ptr<xmlSchema, SchemaDeleter>> schemas_;
};

// A document read by libxml2, freed with it.
struct XmlDocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentDeleter>;
XmlDocument ReadXml(const std::string& bytes);

// The text of the body's elements named so, in document order, UTF-8.
std::vector<std::string> BodyTexts(xmlDoc* document, const std::string& name);
// The same, keyed by ROWNUM.
std::map<int, std::string> ColumnCells(xmlDoc* document, const std::string& name);

}  // namespace zvit::testing
