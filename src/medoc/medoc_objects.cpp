#include "medoc/medoc_objects.h"

#include "platform/regional_settings.h"

#include <cstdint>

namespace zvit::medoc {
namespace {

using automation::Argument;
using automation::Variant;

// The numeric constants go as one-byte integers, as the system always sent them.
Variant Byte(std::int8_t value) { return Variant(value); }

// A boolean answer reads the same under any regional settings.
bool AsBool(const Variant& answer) { return answer.ToBool(platform::RegionalSettings{}); }

}  // namespace

std::string LandTableName(int table) { return "TAB" + std::to_string(table); }

std::string CharCodeFilter(const std::string& formCode) { return "(CharCode = '" + formCode + "')"; }

Variant Field::Value() const { return field_.Get("Value"); }

void Field::SetValue(const Argument& value) const { field_.Put("Value", value); }

Field FieldList::Item(const Argument& name) const { return Field(fields_.Call("Item", {name}).AsObject()); }

void RecordSet::First() const { recordSet_.Call("First"); }

void RecordSet::Next() const { recordSet_.Call("Next"); }

bool RecordSet::Eof() const { return AsBool(recordSet_.Call("EOF")); }

Variant RecordSet::FldVal(const Argument& field) const { return recordSet_.Call("FldVal", {field}); }

void RecordSet::Append() const { recordSet_.Call("Append"); }

void RecordSet::Edit() const { recordSet_.Call("Edit"); }

void RecordSet::Post() const { recordSet_.Call("Post"); }

FieldList RecordSet::Fields() const { return FieldList(recordSet_.Get("Fields").AsObject()); }

RecordSet Document::DataSets() const { return RecordSet(document_.Call("DataSets").AsObject()); }

RecordSet Document::DataSets(const Argument& dataSet) const {
    return RecordSet(document_.Call("DataSets", {dataSet}).AsObject());
}

void Document::DisableScripts() const { document_.Call("DisableScripts"); }

void Document::EnableScripts() const { document_.Call("EnableScripts"); }

void Document::Save() const { document_.Call("Save", {Byte(1)}); }

Variant Document::CARDCODE() const { return document_.Get("CARDCODE"); }

void Document::SetIDPARENT(const Argument& parentCode) const { document_.Put("IDPARENT", parentCode); }

void Document::Close() const { document_.Call("Close"); }

Application Application::Create() { return Application(automation::CreateObject(kMedocProgId)); }

bool Application::SelectFirm(const Argument& edrpou, const Argument& branch) const {
    return AsBool(application_.Call("SelectFirm", {edrpou, branch}));
}

Document Application::OpenOrCreateByExDocID(const Argument& formCode, const Argument& period,
                                            const Argument& externalId) const {
    return Document(
        application_
            .Call("OpenOrCreateByExDocID", {formCode, Byte(30), period, Variant::Missing(), externalId, Byte(0)})
            .AsObject());
}

RecordSet Application::documentsdataset(const Argument& filter) const {
    return RecordSet(application_.Call("documentsdataset", {filter}).AsObject());
}

Document Application::OpenDocumentByCode(const Argument& code) const {
    return Document(application_.Call("OpenDocumentByCode", {code, Byte(0)}).AsObject());
}

}  // namespace zvit::medoc
