#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zvit::medoc::standin {

// One connection to an SQLite file. Every failure throws UserError with
// SQLite's text.
class Database {
public:
    enum class Mode { OpenExisting, CreateIfMissing };

    Database(const std::string& path, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Statements without parameters only.
    void Execute(const char* sql);
    std::int64_t LastInsertedRowId() const;
    // Rows changed by the last statement.
    int Changes() const;

    sqlite3* Handle() const { return handle_; }

private:
    sqlite3* handle_ = nullptr;
};

// A prepared statement; values go in only as bound parameters, numbered from 1.
class Statement {
public:
    Statement(Database& database, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, const void* data, std::size_t size);
    Statement& BindNull(int index);
    Statement& Bind(int index, const std::optional<std::int64_t>& value);

    // True while a result row stands; false when the statement is done.
    bool Step();
    // Runs a statement that returns no row.
    void Run();
    // Makes the statement ready to run again with new parameters.
    void Reset();

    bool IsNull(int column) const;
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;
    std::optional<std::int64_t> OptionalInteger(int column) const;

private:
    Database& database_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock is taken at once, so that two processes
// never both read and then both wait for each other to write. Rolled back
// unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& database_;
    bool open_ = true;
};

}  // namespace zvit::medoc::standin
