#pragma once

#include "automation/ole_date.h"
#include "medoc/standin/forms.h"
#include "medoc/standin/sqlite_database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvit::medoc::standin {

// A firm of M.E.Doc: its EDRPOU and its branch ("" for none).
struct FirmKey {
    std::string edrpou;
    std::string branch;
};

struct StoredDocument {
    std::optional<std::int64_t> code;  // none until first saved
    std::int64_t firm = 0;
    std::string form;
    std::string period;  // dd.mm.yyyy
    std::int32_t status = 0;
    std::optional<std::int64_t> parent;
    std::string externalId;  // empty: none
    automation::Date modified;
    // The records of MAIN, TAB1 … TAB5, each a JSON object of its fields.
    std::array<std::vector<std::string>, kDataSetCount> rows;
};

// What the documents data set shows of a document.
struct DocumentSummary {
    std::int64_t code = 0;
    std::optional<std::int64_t> parent;
    std::string period;  // dd.mm.yyyy
    automation::Date modified;
    std::int32_t status = 0;
    std::string form;
};

// The stand-in M.E.Doc's SQLite store. Several processes use one store at
// once: it keeps a write-ahead log, waits while another holds the write
// lock, and stores each document in one transaction.
class Store {
public:
    // Creates the store with its tables when missing; keeps what stands.
    static void Initialise(const std::string& path);

    // Opens an existing store.
    explicit Store(const std::string& path);

    // A store of its own in memory, with its tables and no firm: for running
    // scripts that must touch no file.
    struct InMemory {};
    explicit Store(InMemory);

    // False when the firm stands already.
    bool AddFirm(const FirmKey& firm);
    std::optional<std::int64_t> FindFirm(const FirmKey& firm);

    // True when the user is new, false when an existing user's password was replaced.
    bool SetUser(const std::string& login, const std::string& password);
    bool CheckLogin(const std::string& login, const std::string& password);

    std::optional<StoredDocument> LoadDocument(std::int64_t code);
    std::optional<std::int64_t> FindByExternalId(std::int64_t firm, const std::string& externalId);
    // The saved documents of a firm and form, by code.
    std::vector<DocumentSummary> ListDocuments(std::int64_t firm, const std::string& form);
    // Every saved document, or those of one firm, by code.
    std::vector<std::int64_t> DocumentCodes(std::optional<std::int64_t> firm);

    // Stores the document and its records in one transaction, gives it a
    // code when it has none and stamps its change time.
    void SaveDocument(StoredDocument& document);

private:
    Database database_;
};

// The moment on the local clock.
automation::Date LocalNow();

}  // namespace zvit::medoc::standin
