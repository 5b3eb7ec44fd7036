#include "medoc/standin/document_json.h"

#include "automation/object.h"
#include "medoc/standin/application_object.h"

namespace zvit::medoc::standin {
namespace {

[[noreturn]] void ThrowBadDocument(const std::string& text) {
    throw automation::AutomationError("Cannot read the document: " + text);
}

const Json& Required(const Json& json, const char* key) {
    if (!json.contains(key)) ThrowBadDocument(std::string("\"") + key + "\" is missing");
    return json[key];
}

// Checks the fields against the data set and writes them as the store keeps them.
std::string StoredRow(const DataSetSchema& schema, const Json& fields) {
    return RowToJson(schema, RowFromJson(schema, fields)).dump();
}

}  // namespace

Json DocumentToJson(const StoredDocument& document) {
    Json json;
    json["code"] = document.code ? Json(*document.code) : Json(nullptr);
    json["form"] = document.form;
    json["period"] = document.period;
    json["status"] = document.status;
    json["idparent"] = document.parent ? Json(*document.parent) : Json(nullptr);
    const auto& main = document.rows[0];
    json["main"] = main.empty() ? Json::object() : Json::parse(main.front());
    Json tables = Json::object();
    for (std::size_t table = 1; table <= kTableCount; ++table) {
        Json rows = Json::array();
        for (const std::string& row : document.rows[table]) rows.push_back(Json::parse(row));
        tables[DataSetName(table)] = std::move(rows);
    }
    json["tables"] = std::move(tables);
    return json;
}

StoredDocument DocumentFromJson(const Json& json, std::int64_t firm) {
    if (!json.is_object()) ThrowBadDocument("a document must be a JSON object");
    StoredDocument document;
    document.firm = firm;
    const Json& form = Required(json, "form");
    const Json& period = Required(json, "period");
    if (!form.is_string() || !period.is_string()) ThrowBadDocument("\"form\" and \"period\" must be texts");
    const FormDefinition& definition = FindForm(form.get<std::string>());
    document.form = definition.code;
    document.period = PeriodOf(period.get<std::string>(), platform::RegionalSettings{});

    try {
        if (json.contains("code") && !json["code"].is_null()) document.code = json["code"].get<std::int64_t>();
        if (json.contains("idparent") && !json["idparent"].is_null()) {
            document.parent = json["idparent"].get<std::int64_t>();
        }
        if (json.contains("status")) document.status = json["status"].get<std::int32_t>();
    } catch (const Json::exception&) {
        ThrowBadDocument("\"code\", \"idparent\" and \"status\" must be whole numbers");
    }

    if (json.contains("main") && !json["main"].empty()) {
        document.rows[0].push_back(StoredRow(*definition.dataSets[0], json["main"]));
    }
    if (json.contains("tables")) {
        const Json& tables = json["tables"];
        if (!tables.is_object()) ThrowBadDocument("\"tables\" must be an object");
        for (const auto& [name, rows] : tables.items()) {
            const auto number = DataSetNumber(name);
            if (!number || *number == 0) ThrowBadDocument("form " + document.form + " has no table " + name);
            if (!rows.is_array()) ThrowBadDocument("table " + name + " must be an array of records");
            for (const Json& row : rows) {
                document.rows[*number].push_back(StoredRow(*definition.dataSets[*number], row));
            }
        }
    }
    return document;
}

}  // namespace zvit::medoc::standin
