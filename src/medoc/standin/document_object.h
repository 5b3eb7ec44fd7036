#pragma once

#include "automation/server_object.h"
#include "medoc/standin/record_set_object.h"
#include "medoc/standin/store.h"
#include "platform/regional_settings.h"

#include <array>
#include <memory>

namespace zvit::medoc::standin {

// A document opened or created through the application object. Its data
// sets live in memory until Save stores them all in one transaction.
class DocumentObject : public automation::ServerObject<DocumentObject> {
public:
    DocumentObject(std::shared_ptr<Store> store, StoredDocument document, platform::RegionalSettings regional);

    static std::span<const automation::Member<DocumentObject>> Members();

private:
    automation::Variant DataSets(const automation::Arguments& arguments);
    automation::Variant Save(const automation::Arguments&);
    automation::Variant CardCode(const automation::Arguments&);
    automation::Variant Parent(const automation::Arguments&);
    void SetParent(const automation::Variant& code);
    automation::Variant AcceptedWithoutEffect(const automation::Arguments&);

    std::size_t DataSetNumberOf(const automation::Variant& which) const;

    std::shared_ptr<Store> store_;
    StoredDocument document_;
    platform::RegionalSettings regional_;
    std::array<std::shared_ptr<RecordSetObject>, kDataSetCount> dataSets_;
};

// The code of a document as a caller passes it: a whole number, or a text
// of digits (as the consolidation sends the code it read as text).
std::int64_t DocumentCodeOf(const automation::Variant& value, const platform::RegionalSettings& regional);

}  // namespace zvit::medoc::standin
