#include "medoc/standin/document_object.h"

#include "core/text_helpers.h"
#include "medoc/standin/field_codec.h"

#include <cmath>

namespace zvit::medoc::standin {
namespace {

using automation::Arguments;
using automation::Member;
using automation::Object;
using automation::Variant;
using automation::VariantType;

std::optional<std::int64_t> WholeNumber(const Variant& value) {
    if (value.Type() == VariantType::Double) {
        const double number = value.AsDouble();
        if (std::trunc(number) != number) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.IsNumber()) return value.AsInteger();
    return std::nullopt;
}

std::vector<Row> RowsFromStore(const DataSetSchema& schema, const std::vector<std::string>& stored) {
    std::vector<Row> rows;
    rows.reserve(stored.size());
    for (const std::string& text : stored) rows.push_back(RowFromJson(schema, Json::parse(text)));
    return rows;
}

std::vector<std::string> RowsForStore(const DataSetSchema& schema, const std::vector<Row>& rows) {
    std::vector<std::string> stored;
    stored.reserve(rows.size());
    for (const Row& row : rows) stored.push_back(RowToJson(schema, row).dump());
    return stored;
}

}  // namespace

DocumentObject::DocumentObject(std::shared_ptr<Store> store, StoredDocument document,
                               platform::RegionalSettings regional)
    : store_(std::move(store)), document_(std::move(document)), regional_(std::move(regional)) {
    const FormDefinition& form = FindForm(document_.form);
    for (std::size_t number = 0; number < kDataSetCount; ++number) {
        const auto& schema = form.dataSets[number];
        dataSets_[number] = std::make_shared<RecordSetObject>(schema, RowsFromStore(*schema, document_.rows[number]),
                                                              RecordSetObject::Access::ReadWrite);
        document_.rows[number].clear();  // the record sets hold them from now on
    }
}

std::span<const Member<DocumentObject>> DocumentObject::Members() {
    static const Member<DocumentObject> members[] = {
        {"DataSets", 0, 1, &DocumentObject::DataSets},
        {"Save", 0, 1, &DocumentObject::Save},
        {"CARDCODE", 0, 0, &DocumentObject::CardCode},
        {"IDPARENT", 0, 0, &DocumentObject::Parent, &DocumentObject::SetParent},
        {"DisableScripts", 0, 0, &DocumentObject::AcceptedWithoutEffect},
        {"EnableScripts", 0, 0, &DocumentObject::AcceptedWithoutEffect},
        {"Close", 0, 0, &DocumentObject::AcceptedWithoutEffect},
    };
    return members;
}

Variant DocumentObject::DataSets(const Arguments& arguments) {
    const std::size_t number = arguments.Given(0) ? DataSetNumberOf(arguments[0]) : 0;
    return Object(dataSets_[number]);
}

Variant DocumentObject::Save(const Arguments&) {
    for (std::size_t number = 0; number < kDataSetCount; ++number) {
        RecordSetObject& dataSet = *dataSets_[number];
        document_.rows[number] = RowsForStore(dataSet.Schema(), dataSet.PostedRows());
    }
    store_->SaveDocument(document_);
    for (auto& rows : document_.rows) rows.clear();
    return {};
}

Variant DocumentObject::CardCode(const Arguments&) {
    if (!document_.code) return Variant::Null();
    return static_cast<std::int32_t>(*document_.code);
}

Variant DocumentObject::Parent(const Arguments&) {
    if (!document_.parent) return Variant::Null();
    return static_cast<std::int32_t>(*document_.parent);
}

void DocumentObject::SetParent(const Variant& code) {
    if (code.Type() == VariantType::Empty || code.Type() == VariantType::Null) {
        document_.parent.reset();
    } else {
        document_.parent = DocumentCodeOf(code, regional_);
    }
}

// The stand-in runs no form scripts and holds nothing open, so switching
// scripts and closing change nothing.
Variant DocumentObject::AcceptedWithoutEffect(const Arguments&) { return {}; }

std::size_t DocumentObject::DataSetNumberOf(const Variant& which) const {
    if (const auto number = WholeNumber(which); number && *number >= 1 && *number <= std::int64_t{kTableCount}) {
        return static_cast<std::size_t>(*number);
    }
    if (which.Type() == VariantType::Text) {
        if (const auto number = DataSetNumber(which.AsText())) return *number;
    }
    throw automation::AutomationError("Form " + document_.form + " has no data set " + which.ToText(regional_));
}

std::int64_t DocumentCodeOf(const Variant& value, const platform::RegionalSettings& regional) {
    if (const auto number = WholeNumber(value); number && *number > 0) return *number;
    if (value.Type() == VariantType::Text) {
        const std::string digits = TrimControls(value.AsText());
        if (!digits.empty() && digits.size() <= 18 && digits.find_first_not_of("0123456789") == std::string::npos) {
            return std::stoll(digits);
        }
    }
    throw automation::AutomationError("'" + value.ToText(regional) + "' is not a document code");
}

}  // namespace zvit::medoc::standin
