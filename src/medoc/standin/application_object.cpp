#include "medoc/standin/application_object.h"

#include "medoc/standin/document_object.h"
#include "medoc/standin/forms.h"
#include "medoc/standin/record_set_object.h"

#include <cstdio>
#include <regex>

namespace zvit::medoc::standin {
namespace {

using automation::Arguments;
using automation::Member;
using automation::Object;
using automation::Variant;
using automation::VariantType;

std::shared_ptr<const DataSetSchema> DocumentsSchema() {
    static const auto schema = std::make_shared<const DataSetSchema>(
        "DOCUMENTS", "the documents data set",
        std::vector<std::string>{"CODE", "IDPARENT", "PERDATE", "MODDATE", "STATUS", "CharCode"}, false);
    return schema;
}

Row DocumentsRow(const DocumentSummary& document) {
    return {static_cast<std::int32_t>(document.code),
            document.parent ? Variant(static_cast<std::int32_t>(*document.parent)) : Variant::Null(),
            document.period,
            document.modified,
            document.status,
            document.form};
}

std::string PeriodText(int day, int month, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
}

}  // namespace

ApplicationObject::ApplicationObject(std::shared_ptr<Store> store, platform::RegionalSettings regional)
    : store_(std::move(store)), regional_(std::move(regional)) {}

std::span<const Member<ApplicationObject>> ApplicationObject::Members() {
    static const Member<ApplicationObject> members[] = {
        {"SelectFirm", 2, 2, &ApplicationObject::SelectFirm},
        {"OpenOrCreateByExDocID", 6, 6, &ApplicationObject::OpenOrCreateByExDocID},
        {"documentsdataset", 1, 1, &ApplicationObject::DocumentsDataSet},
        {"OpenDocumentByCode", 1, 2, &ApplicationObject::OpenDocumentByCode},
    };
    return members;
}

Variant ApplicationObject::SelectFirm(const Arguments& arguments) {
    firm_ = store_->FindFirm({TextOf(arguments, 0), TextOf(arguments, 1)});
    return firm_.has_value();
}

// Arguments: form code, 30, period, left out, external identifier, 0.
Variant ApplicationObject::OpenOrCreateByExDocID(const Arguments& arguments) {
    const std::int64_t firm = SelectedFirm();
    const std::string form = FindForm(TextOf(arguments, 0)).code;
    const std::string period = PeriodOf(arguments[2], regional_);
    const std::string externalId = TextOf(arguments, 4);
    if (!externalId.empty()) {
        if (const auto code = store_->FindByExternalId(firm, externalId)) {
            return DocumentObjectOf(*store_->LoadDocument(*code));
        }
    }
    StoredDocument document;
    document.firm = firm;
    document.form = form;
    document.period = period;
    document.externalId = externalId;
    return DocumentObjectOf(std::move(document));
}

Variant ApplicationObject::DocumentsDataSet(const Arguments& arguments) {
    const std::string form = FormCodeOfFilter(TextOf(arguments, 0));
    std::vector<Row> rows;
    for (const DocumentSummary& document : store_->ListDocuments(SelectedFirm(), form)) {
        rows.push_back(DocumentsRow(document));
    }
    return Object(
        std::make_shared<RecordSetObject>(DocumentsSchema(), std::move(rows), RecordSetObject::Access::ReadOnly));
}

Variant ApplicationObject::OpenDocumentByCode(const Arguments& arguments) {
    const std::int64_t firm = SelectedFirm();
    const std::int64_t code = DocumentCodeOf(arguments[0], regional_);
    auto document = store_->LoadDocument(code);
    if (!document || document->firm != firm) {
        throw automation::AutomationError("The selected firm has no document with code " + std::to_string(code));
    }
    return DocumentObjectOf(std::move(*document));
}

std::int64_t ApplicationObject::SelectedFirm() const {
    if (!firm_) throw automation::AutomationError("No firm is selected: call SelectFirm first");
    return *firm_;
}

std::string ApplicationObject::TextOf(const Arguments& arguments, std::size_t i) const {
    return arguments.Given(i) ? arguments[i].ToText(regional_) : std::string();
}

Variant ApplicationObject::DocumentObjectOf(StoredDocument document) const {
    return Object(std::make_shared<DocumentObject>(store_, std::move(document), regional_));
}

std::string FormCodeOfFilter(const std::string& filter) {
    static const std::regex pattern(R"(^\s*\(\s*CharCode\s*=\s*'([^']*)'\s*\)\s*$)", std::regex::icase);
    std::smatch match;
    if (!std::regex_match(filter, match, pattern)) {
        throw automation::AutomationError(
            "The stand-in M.E.Doc understands only the documents filter (CharCode = '<form code>'), not: " + filter);
    }
    return match[1].str();
}

std::string PeriodOf(const Variant& value, const platform::RegionalSettings& regional) {
    if (value.Type() == VariantType::Date) {
        const automation::CalendarDateTime moment = automation::CalendarFromDate(value.AsDate());
        return PeriodText(moment.day, moment.month, moment.year);
    }
    if (value.Type() == VariantType::Text) {
        int day = 0;
        int month = 0;
        int year = 0;
        char end = 0;
        const std::string& text = value.AsText();
        if (text.size() == 10 && text.find_first_not_of("0123456789.") == std::string::npos &&
            std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &end) == 3 && text[2] == '.' &&
            text[5] == '.' && automation::IsCalendarMoment({year, month, day})) {
            return PeriodText(day, month, year);
        }
    }
    throw automation::AutomationError("The period must be a date or a text dd.mm.yyyy, not '" + value.ToText(regional) +
                                      "'");
}

}  // namespace zvit::medoc::standin
