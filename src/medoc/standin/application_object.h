#pragma once

#include "automation/server_object.h"
#include "medoc/standin/store.h"
#include "platform/regional_settings.h"

#include <memory>
#include <optional>

namespace zvit::medoc::standin {

// The application object of "Medoc.ZApplication": selects a firm and opens,
// creates and lists its documents.
class ApplicationObject : public automation::ServerObject<ApplicationObject> {
public:
    ApplicationObject(std::shared_ptr<Store> store, platform::RegionalSettings regional);

    static std::span<const automation::Member<ApplicationObject>> Members();

private:
    automation::Variant SelectFirm(const automation::Arguments& arguments);
    automation::Variant OpenOrCreateByExDocID(const automation::Arguments& arguments);
    automation::Variant DocumentsDataSet(const automation::Arguments& arguments);
    automation::Variant OpenDocumentByCode(const automation::Arguments& arguments);

    std::int64_t SelectedFirm() const;
    std::string TextOf(const automation::Arguments& arguments, std::size_t i) const;
    automation::Variant DocumentObjectOf(StoredDocument document) const;

    std::shared_ptr<Store> store_;
    platform::RegionalSettings regional_;
    std::optional<std::int64_t> firm_;
};

// The form code of a documents filter "(CharCode = '…')"; any other filter
// is an error that says what is understood.
std::string FormCodeOfFilter(const std::string& filter);

// The period "dd.mm.yyyy" of a date value or of such a text.
std::string PeriodOf(const automation::Variant& value, const platform::RegionalSettings& regional);

}  // namespace zvit::medoc::standin
