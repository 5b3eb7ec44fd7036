#include "medoc/standin/store.h"

#include "core/errors.h"
#include "core/utf8_path.h"
#include "medoc/standin/password_hash.h"
#include "platform/local_time.h"

#include <filesystem>

namespace zvit::medoc::standin {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS firms (
    id INTEGER PRIMARY KEY,
    edrpou TEXT NOT NULL,
    branch TEXT NOT NULL,
    UNIQUE (edrpou, branch));
CREATE TABLE IF NOT EXISTS users (
    login TEXT PRIMARY KEY,
    salt BLOB NOT NULL,
    hash BLOB NOT NULL,
    iterations INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS documents (
    code INTEGER PRIMARY KEY,
    firm INTEGER NOT NULL REFERENCES firms (id),
    form TEXT NOT NULL,
    period TEXT NOT NULL,
    moddate REAL NOT NULL,
    status INTEGER NOT NULL,
    idparent INTEGER,
    external_id TEXT,
    UNIQUE (firm, external_id));
CREATE INDEX IF NOT EXISTS documents_by_form ON documents (firm, form);
CREATE TABLE IF NOT EXISTS records (
    document INTEGER NOT NULL REFERENCES documents (code) ON DELETE CASCADE,
    dataset INTEGER NOT NULL,
    position INTEGER NOT NULL,
    fields TEXT NOT NULL,
    PRIMARY KEY (document, dataset, position)) WITHOUT ROWID;
)sql";

const std::string& ExistingStore(const std::string& path) {
    if (!std::filesystem::exists(Utf8Path(path))) {
        throw UserError("There is no M.E.Doc stand-in store at " + path + "; make one with: medoc-standin init");
    }
    return path;
}

}  // namespace

void Store::Initialise(const std::string& path) {
    Database database(path, Database::Mode::CreateIfMissing);
    database.Execute("PRAGMA journal_mode = WAL");
    database.Execute(kSchema);
}

Store::Store(const std::string& path) : database_(ExistingStore(path), Database::Mode::OpenExisting) {
    database_.Execute("PRAGMA synchronous = NORMAL");
}

Store::Store(InMemory) : database_(":memory:", Database::Mode::CreateIfMissing) { database_.Execute(kSchema); }

bool Store::AddFirm(const FirmKey& firm) {
    Statement insert(database_, "INSERT OR IGNORE INTO firms (edrpou, branch) VALUES (?1, ?2)");
    insert.Bind(1, firm.edrpou).Bind(2, firm.branch).Run();
    return database_.Changes() > 0;
}

std::optional<std::int64_t> Store::FindFirm(const FirmKey& firm) {
    Statement select(database_, "SELECT id FROM firms WHERE edrpou = ?1 AND branch = ?2");
    select.Bind(1, firm.edrpou).Bind(2, firm.branch);
    if (!select.Step()) return std::nullopt;
    return select.Integer(0);
}

bool Store::SetUser(const std::string& login, const std::string& password) {
    const PasswordHash hash = HashPassword(password);
    Transaction transaction(database_);
    Statement exists(database_, "SELECT 1 FROM users WHERE login = ?1");
    const bool known = exists.Bind(1, login).Step();
    Statement upsert(database_,
                     "INSERT INTO users (login, salt, hash, iterations) VALUES (?1, ?2, ?3, ?4) "
                     "ON CONFLICT (login) DO UPDATE SET salt = ?2, hash = ?3, iterations = ?4");
    upsert.Bind(1, login)
        .BindBlob(2, hash.salt.data(), hash.salt.size())
        .BindBlob(3, hash.hash.data(), hash.hash.size())
        .Bind(4, std::int64_t{hash.iterations})
        .Run();
    transaction.Commit();
    return !known;
}

bool Store::CheckLogin(const std::string& login, const std::string& password) {
    Statement select(database_, "SELECT salt, hash, iterations FROM users WHERE login = ?1");
    if (!select.Bind(1, login).Step()) return false;
    const PasswordHash stored{select.Blob(0), select.Blob(1), static_cast<int>(select.Integer(2))};
    return MatchesPassword(password, stored);
}

std::optional<StoredDocument> Store::LoadDocument(std::int64_t code) {
    Statement select(
        database_, "SELECT firm, form, period, moddate, status, idparent, external_id FROM documents WHERE code = ?1");
    if (!select.Bind(1, code).Step()) return std::nullopt;
    StoredDocument document;
    document.code = code;
    document.firm = select.Integer(0);
    document.form = select.Text(1);
    document.period = select.Text(2);
    document.modified = {select.Real(3)};
    document.status = static_cast<std::int32_t>(select.Integer(4));
    document.parent = select.OptionalInteger(5);
    document.externalId = select.Text(6);

    Statement records(database_, "SELECT dataset, fields FROM records WHERE document = ?1 ORDER BY dataset, position");
    records.Bind(1, code);
    while (records.Step()) {
        const auto dataSet = static_cast<std::size_t>(records.Integer(0));
        if (dataSet < kDataSetCount) document.rows[dataSet].push_back(records.Text(1));
    }
    return document;
}

std::optional<std::int64_t> Store::FindByExternalId(std::int64_t firm, const std::string& externalId) {
    Statement select(database_, "SELECT code FROM documents WHERE firm = ?1 AND external_id = ?2");
    if (!select.Bind(1, firm).Bind(2, externalId).Step()) return std::nullopt;
    return select.Integer(0);
}

std::vector<DocumentSummary> Store::ListDocuments(std::int64_t firm, const std::string& form) {
    Statement select(database_,
                     "SELECT code, idparent, period, moddate, status, form FROM documents "
                     "WHERE firm = ?1 AND form = ?2 ORDER BY code");
    select.Bind(1, firm).Bind(2, form);
    std::vector<DocumentSummary> documents;
    while (select.Step()) {
        documents.push_back({select.Integer(0),
                             select.OptionalInteger(1),
                             select.Text(2),
                             {select.Real(3)},
                             static_cast<std::int32_t>(select.Integer(4)),
                             select.Text(5)});
    }
    return documents;
}

std::vector<std::int64_t> Store::DocumentCodes(std::optional<std::int64_t> firm) {
    Statement select(database_, "SELECT code FROM documents WHERE ?1 IS NULL OR firm = ?1 ORDER BY code");
    select.Bind(1, firm);
    std::vector<std::int64_t> codes;
    while (select.Step()) codes.push_back(select.Integer(0));
    return codes;
}

void Store::SaveDocument(StoredDocument& document) {
    const automation::Date modified = LocalNow();
    Transaction transaction(database_);
    Statement upsert(database_,
                     "INSERT INTO documents (code, firm, form, period, moddate, status, idparent, external_id) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, NULLIF(?8, '')) "
                     "ON CONFLICT (code) DO UPDATE SET firm = ?2, form = ?3, period = ?4, moddate = ?5, "
                     "status = ?6, idparent = ?7, external_id = NULLIF(?8, '')");
    upsert.Bind(1, document.code)
        .Bind(2, document.firm)
        .Bind(3, document.form)
        .Bind(4, document.period)
        .Bind(5, modified.serial)
        .Bind(6, std::int64_t{document.status})
        .Bind(7, document.parent)
        .Bind(8, document.externalId)
        .Run();
    const std::int64_t code = document.code ? *document.code : database_.LastInsertedRowId();

    Statement clear(database_, "DELETE FROM records WHERE document = ?1");
    clear.Bind(1, code).Run();
    Statement insert(database_, "INSERT INTO records (document, dataset, position, fields) VALUES (?1, ?2, ?3, ?4)");
    for (std::size_t dataSet = 0; dataSet < kDataSetCount; ++dataSet) {
        const auto& rows = document.rows[dataSet];
        for (std::size_t position = 0; position < rows.size(); ++position) {
            insert.Reset();
            insert.Bind(1, code)
                .Bind(2, static_cast<std::int64_t>(dataSet))
                .Bind(3, static_cast<std::int64_t>(position))
                .Bind(4, rows[position])
                .Run();
        }
    }
    transaction.Commit();
    document.code = code;
    document.modified = modified;
}

automation::Date LocalNow() {
    const platform::LocalDateTime now = platform::LocalNow();
    return automation::DateFromCalendar(
        {now.date.year, now.date.month, now.date.day, now.hour, now.minute, now.second});
}

}  // namespace zvit::medoc::standin
