#pragma once

#include "automation/server_object.h"
#include "medoc/standin/forms.h"

#include <memory>
#include <span>
#include <vector>

namespace zvit::medoc::standin {

// The values of one record, in the order of its data set's fields; a field
// never written is Null.
using Row = std::vector<automation::Variant>;

// A record set as a desktop database has it. In browse state the cursor
// stands on a record; Edit copies it into an edit buffer (or appends when
// there is none), Append starts a new record, Post writes the buffer back.
// Fields are written only in edit or insert state. A new record in which
// no field was written leaves no record when posted.
class RecordSetObject : public automation::ServerObject<RecordSetObject>,
                        public std::enable_shared_from_this<RecordSetObject> {
public:
    enum class Access { ReadWrite, ReadOnly };

    RecordSetObject(std::shared_ptr<const DataSetSchema> schema, std::vector<Row> rows, Access access);

    static std::span<const automation::Member<RecordSetObject>> Members();

    const DataSetSchema& Schema() const { return *schema_; }
    // The records as they stand, after a pending change is posted.
    const std::vector<Row>& PostedRows();

    // The field of the current record (of the edit buffer while editing);
    // Null when the set has no record.
    const automation::Variant& Read(std::size_t field) const;
    void Write(std::size_t field, const automation::Variant& value);

private:
    enum class State { Browse, Edit, Insert };

    automation::Variant First(const automation::Arguments&);
    automation::Variant Next(const automation::Arguments&);
    automation::Variant IsEof(const automation::Arguments&);
    automation::Variant FldVal(const automation::Arguments& arguments);
    automation::Variant Append(const automation::Arguments&);
    automation::Variant Edit(const automation::Arguments&);
    automation::Variant Post(const automation::Arguments&);
    automation::Variant Fields(const automation::Arguments&);

    void StartInsert();
    void PostChange();
    void RequireWritable() const;
    [[noreturn]] void Fail(const std::string& text) const;

    std::shared_ptr<const DataSetSchema> schema_;
    std::vector<Row> rows_;
    Access access_;
    State state_ = State::Browse;
    std::size_t current_ = 0;
    bool eof_ = false;
    Row buffer_;
    bool bufferWritten_ = false;
};

}  // namespace zvit::medoc::standin
