#pragma once

#include "automation/object.h"

#include <string>

// The calls the system makes on M.E.Doc's automation server, by name, so
// that they run unchanged against the real server and the stand-in. Each
// wrapper makes one call and returns what the server returns.
namespace zvit::medoc {

inline constexpr const char* kMedocProgId = "Medoc.ZApplication";

// The filter of documentsdataset that selects the documents of one form.
std::string CharCodeFilter(const std::string& formCode);

// The land table n (1 … 5) of a declaration or an appendix, "TAB1".
std::string LandTableName(int table);

class Field {
public:
    explicit Field(automation::Object field) : field_(std::move(field)) {}

    automation::Variant Value() const;
    void SetValue(const automation::Argument& value) const;

private:
    automation::Object field_;
};

class FieldList {
public:
    explicit FieldList(automation::Object fields) : fields_(std::move(fields)) {}

    Field Item(const automation::Argument& name) const;

private:
    automation::Object fields_;
};

// A data set of a document, or the documents data set of the application.
class RecordSet {
public:
    explicit RecordSet(automation::Object recordSet) : recordSet_(std::move(recordSet)) {}

    void First() const;
    void Next() const;
    // The server's EOF(): true past the last record.
    bool Eof() const;
    automation::Variant FldVal(const automation::Argument& field) const;
    void Append() const;
    void Edit() const;
    void Post() const;
    FieldList Fields() const;

private:
    automation::Object recordSet_;
};

class Document {
public:
    explicit Document(automation::Object document) : document_(std::move(document)) {}

    // The main record set.
    RecordSet DataSets() const;
    // Table 1 to 5 by number, or a data set by name: "TAB1" … "TAB5", "MAIN".
    RecordSet DataSets(const automation::Argument& dataSet) const;
    void DisableScripts() const;
    void EnableScripts() const;
    // Save(1).
    void Save() const;
    automation::Variant CARDCODE() const;
    // Makes this document the appendix of the document with that code.
    void SetIDPARENT(const automation::Argument& parentCode) const;
    void Close() const;

private:
    automation::Object document_;
};

class Application {
public:
    explicit Application(automation::Object application) : application_(std::move(application)) {}

    // The application object of "Medoc.ZApplication"; throws
    // automation::AutomationError while M.E.Doc cannot serve it.
    static Application Create();

    bool SelectFirm(const automation::Argument& edrpou, const automation::Argument& branch) const;
    // OpenOrCreateByExDocID(form code, 30, period, <left out>, external identifier, 0).
    Document OpenOrCreateByExDocID(const automation::Argument& formCode, const automation::Argument& period,
                                   const automation::Argument& externalId) const;
    RecordSet documentsdataset(const automation::Argument& filter) const;
    // OpenDocumentByCode(code, 0).
    Document OpenDocumentByCode(const automation::Argument& code) const;

private:
    automation::Object application_;
};

}  // namespace zvit::medoc
