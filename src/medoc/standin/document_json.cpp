#include "medoc/standin/document_json.h"

#include "automation/object.h"
#include "core/errors.h"
#include "medoc/standin/application_object.h"

#include <cstdint>

namespace zvit::medoc::standin {
namespace {

[[noreturn]] void ThrowBadDocument(const std::string& text) {
    throw automation::AutomationError("Cannot read the document: " + text);
}

const Json& Required(const Json& json, const char* key) {
    if (!json.contains(key)) ThrowBadDocument(std::string("\"") + key + "\" is missing");
    return json[key];
}

// Card codes are 4-byte integers in M.E.Doc's documents data set.
constexpr std::int64_t kLargestCode = INT32_MAX;

// The value of `key`: a whole number written without a fraction or an
// exponent, from `least` to `most` (within the 32-bit integers).
std::int64_t WholeNumber(const Json& json, const char* key, std::int64_t least, std::int64_t most) {
    const Json& value = json[key];
    // Numbers from 0 up come as unsigned, and may lie past the signed ones.
    const bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most) &&
                                                          static_cast<std::int64_t>(value.get<std::uint64_t>()) >= least
                                                    : value.is_number_integer() && value.get<std::int64_t>() >= least &&
                                                          value.get<std::int64_t>() <= most;
    if (!inRange) {
        ThrowBadDocument(std::string("\"") + key + "\" must be a whole number from " + std::to_string(least) + " to " +
                         std::to_string(most));
    }
    return value.get<std::int64_t>();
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

    if (json.contains("code") && !json["code"].is_null()) document.code = WholeNumber(json, "code", 1, kLargestCode);
    if (json.contains("idparent") && !json["idparent"].is_null()) {
        document.parent = WholeNumber(json, "idparent", 1, kLargestCode);
    }
    if (json.contains("status")) {
        document.status = static_cast<std::int32_t>(WholeNumber(json, "status", INT32_MIN, INT32_MAX));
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

std::vector<SeedDocument> ReadSeedDocuments(std::istream& lines, const std::string& name, std::int64_t firm) {
    std::vector<SeedDocument> documents;
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            documents.push_back({number, DocumentFromJson(Json::parse(line), firm)});
        } catch (const std::exception& error) {
            SeedLineError(name, number, error.what());
        }
    }
    return documents;
}

void SeedLineError(const std::string& name, int line, const std::string& reason) {
    throw UserError(name + ", line " + std::to_string(line) + ": " + reason);
}

}  // namespace zvit::medoc::standin
