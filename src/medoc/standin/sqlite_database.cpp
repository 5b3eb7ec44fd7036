/*
 * Wraps SQLite in owning objects: a connection, prepared statements on it, and a transaction that
 * rolls back unless committed. Failures in opening, executing, preparing and stepping become
 * UserError with SQLite's message. A Statement is bound, stepped and read, then Reset before it is
 * bound again. Statements and transactions hold a reference to their Database, which must outlive
 * them.
 */
#include "medoc/standin/sqlite_database.h"

#include "core/errors.h"

#include <sqlite3.h>

namespace zvit::medoc::standin {
namespace {

// How long a call waits for a lock held by another connection before it fails: 30 seconds.
constexpr int kBusyTimeoutMs = 30000;

[[noreturn]] void ThrowDatabaseError(sqlite3* handle, const std::string& doing) {
    throw UserError(doing + ": " + (handle != nullptr ? sqlite3_errmsg(handle) : "out of memory"));
}

}  // namespace

Database::Database(const std::string& path, Mode mode) {
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &handle_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The message is copied before
        // the close that frees it, and the close is done here because a throwing constructor does
        // not run the destructor.
        const std::string reason = handle_ != nullptr ? sqlite3_errmsg(handle_) : "out of memory";
        sqlite3_close(handle_);
        handle_ = nullptr;
        throw UserError("Cannot open the store " + path + ": " + reason);
    }
    // Other processes (the program, the script host) use the store at the same time.
    sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
    // SQLite keeps this setting per connection, so it is needed at each opening.
    Execute("PRAGMA foreign_keys = ON");
}

Database::~Database() { sqlite3_close(handle_); }

void Database::Execute(const char* sql) {
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ThrowDatabaseError(handle_, sql);
}

std::int64_t Database::LastInsertedRowId() const { return sqlite3_last_insert_rowid(handle_); }

int Database::Changes() const { return sqlite3_changes(handle_); }

Statement::Statement(Database& database, const char* sql) : database_(database) {
    // The -1 means that the text runs to its terminating zero. Only the first SQL statement in it
    // is compiled.
    if (sqlite3_prepare_v2(database.Handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
        ThrowDatabaseError(database.Handle(), sql);
    }
}

Statement::~Statement() { sqlite3_finalize(statement_); }

// Parameter indexes start at 1, while the column numbers in the readers below start at 0.
Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // away before the statement runs.
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::BindBlob(int index, const void* data, std::size_t size) {
    sqlite3_bind_blob64(statement_, index, data, size, SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::int64_t>& value) {
    return value ? Bind(index, *value) : BindNull(index);
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    ThrowDatabaseError(database_.Handle(), sqlite3_sql(statement_));
}

void Statement::Run() {
    // Steps to the end and discards any rows, so it suits statements run for their effect.
    while (Step()) {
    }
}

void Statement::Reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the bound values, so a parameter left unbound in the next run
    // would silently reuse the old one.
    sqlite3_clear_bindings(statement_);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The size is asked after the text, because fetching the text may convert the value and the
    // count must be that of the converted bytes. Using it keeps zero bytes inside the text.
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

std::string Statement::Blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // SQLite gives a null pointer for an empty blob as well as for NULL, so both return an empty
    // string; IsNull tells them apart.
    return data == nullptr ? std::string() : std::string(data, size);
}

std::optional<std::int64_t> Statement::OptionalInteger(int column) const {
    // SQLite reads NULL as the integer 0, so without this test a missing value would look like a
    // stored 0.
    if (IsNull(column)) return std::nullopt;
    return Integer(column);
}

// IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and not
// halfway through the work. SQLite does not nest transactions: a second BEGIN on the same
// connection fails.
Transaction::Transaction(Database& database) : database_(database) { database_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    // Calls SQLite directly because Execute throws on failure, and an exception leaving a
    // destructor ends the program.
    if (open_) sqlite3_exec(database_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    database_.Execute("COMMIT");
    // Reached only if COMMIT succeeded; after a failed one the destructor still rolls back.
    open_ = false;
}

}  // namespace zvit::medoc::standin
