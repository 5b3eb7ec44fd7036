#pragma once

#include "medoc/standin/forms.h"
#include "medoc/standin/record_set_object.h"

#include <nlohmann/json.hpp>

#include <string>

namespace zvit::medoc::standin {

using Json = nlohmann::ordered_json;

// A field value in JSON: null, a boolean, an integer, a float, a text, or a
// date as {"date": "yyyy-mm-ddThh:mm:ss"}.
Json ValueToJson(const automation::Variant& value);
automation::Variant ValueFromJson(const Json& json);

// A record as a JSON object of the fields that hold a value, in field order.
Json RowToJson(const DataSetSchema& schema, const Row& row);
// Unknown field names are errors that name them.
Row RowFromJson(const DataSetSchema& schema, const Json& json);

}  // namespace zvit::medoc::standin
