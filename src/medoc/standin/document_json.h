#pragma once

#include "medoc/standin/field_codec.h"
#include "medoc/standin/store.h"

#include <istream>
#include <string>
#include <vector>

namespace zvit::medoc::standin {

// A document as one JSON object, as dump prints it:
// {"code":…, "form":…, "period":…, "status":…, "idparent":…,
//  "main":{field:value}, "tables":{"TAB1":[{field:value}, …], …}}.
Json DocumentToJson(const StoredDocument& document);

// A document of that firm from such an object, for seeding. Only "form" and
// "period" are required; without "code" the store gives one. The form, the
// data sets and the fields are checked as a document's own would be.
StoredDocument DocumentFromJson(const Json& json, std::int64_t firm);

// One document of a seed file and the line it stands on (from 1).
struct SeedDocument {
    int line;
    StoredDocument document;
};

// The documents of a seed file (`name`), one object a line as dump prints
// them, for that firm; blank lines are passed over. Every line is read
// before this returns: the first that is no document ends it with
// SeedLineError.
std::vector<SeedDocument> ReadSeedDocuments(std::istream& lines, const std::string& name, std::int64_t firm);

// The UserError of a seed line: "FILE, line N: reason".
[[noreturn]] void SeedLineError(const std::string& name, int line, const std::string& reason);

}  // namespace zvit::medoc::standin
