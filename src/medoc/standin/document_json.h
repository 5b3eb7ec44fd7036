#pragma once

#include "medoc/standin/field_codec.h"
#include "medoc/standin/store.h"

namespace zvit::medoc::standin {

// A document as one JSON object, as dump prints it:
// {"code":…, "form":…, "period":…, "status":…, "idparent":…,
//  "main":{field:value}, "tables":{"TAB1":[{field:value}, …], …}}.
Json DocumentToJson(const StoredDocument& document);

// A document of that firm from such an object, for seeding. Only "form" and
// "period" are required; without "code" the store gives one. The form, the
// data sets and the fields are checked as a document's own would be.
StoredDocument DocumentFromJson(const Json& json, std::int64_t firm);

}  // namespace zvit::medoc::standin
