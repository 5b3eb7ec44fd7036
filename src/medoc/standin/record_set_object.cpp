/*
 * Implements a record set with a cursor and one edit buffer, plus the small objects through which
 * a script reaches Fields.Item(name).Value. Edit or Append fills the buffer, Write changes it, and
 * PostChange moves it into the rows and returns to browse state. First, Next, Append, Post and
 * PostedRows all post a pending change before doing anything else, so moving the cursor saves an
 * edit instead of dropping it. Reads come from the buffer while a change is pending and from the
 * current row otherwise.
 */
#include "medoc/standin/record_set_object.h"

namespace zvit::medoc::standin {
namespace {

using automation::Arguments;
using automation::Member;
using automation::Object;
using automation::Variant;
using automation::VariantType;

// One field of a record set, held by position and not by value. It reads and writes whichever
// record is current at the moment of use, so a field object kept by a script follows the cursor.
// Its shared pointer keeps the record set alive.
class FieldObject : public automation::ServerObject<FieldObject> {
public:
    FieldObject(std::shared_ptr<RecordSetObject> recordSet, std::size_t field)
        : recordSet_(std::move(recordSet)), field_(field) {}

    static std::span<const Member<FieldObject>> Members() {
        static const Member<FieldObject> members[] = {
            {"Value", 0, 0, &FieldObject::Value, &FieldObject::SetValue},
        };
        return members;
    }

private:
    Variant Value(const Arguments&) { return recordSet_->Read(field_); }
    void SetValue(const Variant& value) { recordSet_->Write(field_, value); }

    std::shared_ptr<RecordSetObject> recordSet_;
    std::size_t field_;
};

class FieldsObject : public automation::ServerObject<FieldsObject> {
public:
    explicit FieldsObject(std::shared_ptr<RecordSetObject> recordSet) : recordSet_(std::move(recordSet)) {}

    static std::span<const Member<FieldsObject>> Members() {
        static const Member<FieldsObject> members[] = {
            {"Item", 1, 1, &FieldsObject::Item},
        };
        return members;
    }

private:
    Variant Item(const Arguments& arguments) {
        const Variant& name = arguments[0];
        if (name.Type() != VariantType::Text) throw automation::AutomationError("A field is named by a text");
        // The name is resolved here, so an unknown field fails at Item and not later at Value.
        const std::size_t field = recordSet_->Schema().IndexOf(name.AsText());
        return Object(std::make_shared<FieldObject>(recordSet_, field));
    }

    std::shared_ptr<RecordSetObject> recordSet_;
};

// Read returns a reference, so the Null it gives for an empty set must outlive the call.
const Variant kNull = Variant::Null();

}  // namespace

RecordSetObject::RecordSetObject(std::shared_ptr<const DataSetSchema> schema, std::vector<Row> rows, Access access)
    : schema_(std::move(schema)), rows_(std::move(rows)), access_(access), eof_(rows_.empty()) {}

std::span<const Member<RecordSetObject>> RecordSetObject::Members() {
    static const Member<RecordSetObject> members[] = {
        {"First", 0, 0, &RecordSetObject::First},   {"Next", 0, 0, &RecordSetObject::Next},
        {"EOF", 0, 0, &RecordSetObject::IsEof},     {"FldVal", 1, 1, &RecordSetObject::FldVal},
        {"Append", 0, 0, &RecordSetObject::Append}, {"Edit", 0, 0, &RecordSetObject::Edit},
        {"Post", 0, 0, &RecordSetObject::Post},     {"Fields", 0, 0, &RecordSetObject::Fields},
    };
    return members;
}

const std::vector<Row>& RecordSetObject::PostedRows() {
    // Asking for the rows ends a pending edit. The returned reference is to the live rows, so
    // later changes show through it.
    PostChange();
    return rows_;
}

const Variant& RecordSetObject::Read(std::size_t field) const {
    if (state_ != State::Browse) return buffer_[field];
    if (rows_.empty()) return kNull;
    // The index is valid because rows are never removed and the cursor stays on the last record
    // even at EOF, where reads still give that record.
    return rows_[current_][field];
}

void RecordSetObject::Write(std::size_t field, const Variant& value) {
    RequireWritable();
    if (state_ == State::Browse) Fail("Dataset not in edit or insert mode");
    if (value.Type() == VariantType::Object || value.Type() == VariantType::Missing) {
        Fail("Field '" + schema_->Fields()[field] + "' cannot hold a value of type " +
             automation::VariantTypeName(value.Type()));
    }
    // Empty is stored as Null, so a field without a value has one form only.
    buffer_[field] = value.Type() == VariantType::Empty ? Variant::Null() : value;
    // Writing Null counts too: a new record whose only write was a Null is still kept when posted.
    bufferWritten_ = true;
}

Variant RecordSetObject::First(const Arguments&) {
    PostChange();
    current_ = 0;
    eof_ = rows_.empty();
    return {};
}

Variant RecordSetObject::Next(const Arguments&) {
    PostChange();
    // At the last record the cursor stays and only EOF is set. With two records, the first Next
    // moves to index 1 and the second leaves it there with EOF true.
    if (current_ + 1 < rows_.size()) {
        ++current_;
    } else {
        eof_ = true;
    }
    return {};
}

// False while a change is pending, even in a set without records, because the buffer then serves
// as the current record.
Variant RecordSetObject::IsEof(const Arguments&) { return state_ == State::Browse && eof_; }

Variant RecordSetObject::FldVal(const Arguments& arguments) {
    const Variant& name = arguments[0];
    if (name.Type() != VariantType::Text) Fail("A field is named by a text");
    return Read(schema_->IndexOf(name.AsText()));
}

Variant RecordSetObject::Append(const Arguments&) {
    RequireWritable();
    // Posting comes before StartInsert so that the pending record counts in its single-record
    // check: a second Append on MAIN after a written first one posts that one and then fails.
    PostChange();
    StartInsert();
    return {};
}

Variant RecordSetObject::Edit(const Arguments&) {
    RequireWritable();
    // A second Edit, or an Edit after Append, keeps the buffer with what was written so far.
    if (state_ != State::Browse) return {};
    if (rows_.empty()) {
        StartInsert();
        return {};
    }
    buffer_ = rows_[current_];
    bufferWritten_ = false;
    state_ = State::Edit;
    return {};
}

Variant RecordSetObject::Post(const Arguments&) {
    PostChange();
    return {};
}

// shared_from_this requires that a shared_ptr already owns the record set.
Variant RecordSetObject::Fields(const Arguments&) { return Object(std::make_shared<FieldsObject>(shared_from_this())); }

void RecordSetObject::StartInsert() {
    if (schema_->SingleRecord() && !rows_.empty()) Fail("The data set holds one record only");
    buffer_.assign(schema_->Fields().size(), Variant::Null());
    bufferWritten_ = false;
    state_ = State::Insert;
}

void RecordSetObject::PostChange() {
    if (state_ == State::Edit) {
        // An edit is written back whether or not a field changed; only a new record depends on
        // bufferWritten_.
        rows_[current_] = std::move(buffer_);
    } else if (state_ == State::Insert && bufferWritten_) {
        rows_.push_back(std::move(buffer_));
        // The cursor moves to the added record, so a following Next reaches EOF. An unwritten
        // insert leaves the cursor where it was before Append.
        current_ = rows_.size() - 1;
    }
    // Finishing a change clears EOF if there are records. In browse state EOF must stay as it is,
    // since Next calls this at the end of the set as well.
    if (state_ != State::Browse) eof_ = rows_.empty();
    state_ = State::Browse;
    // The buffer may just have been moved from, which leaves its content unspecified, so it is
    // emptied explicitly.
    buffer_.clear();
}

void RecordSetObject::RequireWritable() const {
    if (access_ == Access::ReadOnly) Fail("Cannot modify a read-only dataset");
}

void RecordSetObject::Fail(const std::string& text) const {
    throw automation::AutomationError(schema_->Name() + ": " + text);
}

}  // namespace zvit::medoc::standin
