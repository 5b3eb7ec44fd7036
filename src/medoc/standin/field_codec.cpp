/*
 * Turns field values and whole records into JSON and back. A value is written by its variant type
 * and read by its JSON kind, and a date gets an object of its own, since as bare text it would
 * come back as a text. Records go through the value functions field by field, with the schema
 * giving the name for each position on the way out and the position for each name on the way in.
 * Whatever cannot be read raises an AutomationError.
 */
#include "medoc/standin/field_codec.h"

#include "automation/object.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace zvit::medoc::standin {
namespace {

using automation::Variant;
using automation::VariantType;

// Pads each part with zeros to a fixed width, which gives the 19 characters that DateFromText
// insists on, such as 2024-03-01T09:05:00.
std::string DateText(automation::Date date) {
    const automation::CalendarDateTime moment = automation::CalendarFromDate(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", moment.year, moment.month, moment.day,
                  moment.hour, moment.minute, moment.second);
    return text;
}

// The digits of text[at, at + count) as a number; false when one is no digit.
bool ReadDigits(const std::string& text, std::size_t at, std::size_t count, int& number) {
    // Builds the number from the left: "2024" gives 2, 20, 202, 2024. The caller must have checked
    // that the text is long enough, and must not use the number after a false.
    number = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        number = number * 10 + (text[i] - '0');
    }
    return true;
}

// "yyyy-mm-ddThh:mm:ss" of a moment that exists, in the years an automation
// date holds (100 to 9999).
automation::Date DateFromText(const std::string& text) {
    automation::CalendarDateTime moment;
    // The length test stands first because && stops at the first failure, so no later index can
    // run past the end of a shorter text.
    const bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
                        text[16] == ':' && ReadDigits(text, 0, 4, moment.year) &&
                        ReadDigits(text, 5, 2, moment.month) && ReadDigits(text, 8, 2, moment.day) &&
                        ReadDigits(text, 11, 2, moment.hour) && ReadDigits(text, 14, 2, moment.minute) &&
                        ReadDigits(text, 17, 2, moment.second);
    // Four digits cannot exceed 9999, so only the lower bound of the year needs a test. The
    // calendar check refuses well-shaped texts such as 2023-02-30T00:00:00.
    if (!shaped || moment.year < 100 || !automation::IsCalendarMoment(moment)) {
        throw automation::AutomationError("Cannot read the date '" + text + "'");
    }
    return automation::DateFromCalendar(moment);
}

}  // namespace

Json ValueToJson(const Variant& value) {
    switch (value.Type()) {
        case VariantType::Boolean: return value.AsBool();
        // The three integer widths become one JSON number, so the width is lost: an Int2 of 7 is
        // read back as a 32-bit 7.
        case VariantType::Int1:
        case VariantType::Int2:
        case VariantType::Int4: return value.AsInteger();
        case VariantType::Double: return value.AsDouble();
        case VariantType::Text: return value.AsText();
        case VariantType::Date: return Json{{"date", DateText(value.AsDate())}};
        default: return nullptr;  // Empty and Null; the record set keeps out objects and the missing marker
    }
}

Variant ValueFromJson(const Json& json) {
    if (json.is_null()) return Variant::Null();
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number_unsigned()) {  // past the signed 64-bit integers too
        const auto number = json.get<std::uint64_t>();
        // 2147483647 still becomes a 32-bit integer, while 2147483648 becomes a double. Above 2^53
        // a double can no longer hold each integer exactly.
        if (number <= std::numeric_limits<std::int32_t>::max()) return static_cast<std::int32_t>(number);
        return static_cast<double>(number);
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
        return static_cast<double>(number);
    }
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    // Only an object with "date" as its single key counts as a date; one with a further key falls
    // through to the error below.
    if (json.is_object() && json.size() == 1 && json.contains("date") && json["date"].is_string()) {
        return DateFromText(json["date"].get<std::string>());
    }
    throw automation::AutomationError("Cannot read the field value " + json.dump());
}

Json RowToJson(const DataSetSchema& schema, const Row& row) {
    Json object = Json::object();
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Null fields are left out, and RowFromJson restores them as Null because it starts from a
        // row of Nulls. The row must not be longer than the schema's field list.
        if (row[i].Type() != VariantType::Null) object[schema.Fields()[i]] = ValueToJson(row[i]);
    }
    return object;
}

Row RowFromJson(const DataSetSchema& schema, const Json& json) {
    if (!json.is_object()) throw automation::AutomationError("A record of " + schema.Name() + " must be a JSON object");
    Row row(schema.Fields().size(), Variant::Null());
    // IndexOf ignores case and throws on an unknown name. If two keys differ only in case, they
    // hit the same position and the later one wins.
    for (const auto& [field, value] : json.items()) row[schema.IndexOf(field)] = ValueFromJson(value);
    return row;
}

}  // namespace zvit::medoc::standin
