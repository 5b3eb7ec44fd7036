// The consolidation of 20 declarations of 5,000 plots each (5,000 appendix
// rows and 5,000 declaration rows, spread over the five tables) against the
// stand-in M.E.Doc, served by this process; and the listing that precedes it.
#include "core/busy_indicator.h"
#include "core/text_helpers.h"
#include "core/user_interface.h"
#include "medoc/consolidation_run.h"
#include "medoc/standin/document_json.h"
#include "medoc/standin/register_standin.h"
#include "medoc/standin/serving_sign.h"
#include "medoc/standin/standin_home.h"
#include "medoc/standin/store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using namespace zvit::medoc;
using standin::Json;

// Each benchmark first builds a SeededStore, which fills a temporary store with documents and then
// serves it; the timed loop starts after that. Every plot gives one declaration row and one
// appendix row, in the same table of the two documents. The listing finds the seeded declarations
// of one year, and the consolidation takes those listed rows as its input. The SeededStore object
// must outlive every call made through its sessions, since its destructor ends the serving and
// deletes the folder.
constexpr int kDeclarations = 20;
constexpr int kPlots = 5000;
constexpr int kTables = 5;
constexpr const char* kFirm = "32145678";

// Answers no to every question, whatever default the caller passes, so a run never waits for a
// person. Message texts are dropped, which is why the benchmark loops check the results
// themselves.
class QuietUserInterface : public zvit::UserInterface {
public:
    void ShowMessage(zvit::MessageKind, const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&, zvit::Answer) override { return false; }
    void ProcessMessages() override {}
};

// Keeps display work out of the measured consolidation.
class NoBusyIndicator : public zvit::BusyIndicator {
public:
    void Show(const std::string&) override {}
    void Close() override {}
};

// Neither number is padded: table 3 and column 11 give TAB3_A11.
std::string Column(int table, int column) { return "TAB" + std::to_string(table) + "_A" + std::to_string(column); }

// Plot p of a declaration: 40 KOATUU codes in 4 regions, 25 unit valuations.
Json AppendixRow(int table, int plot) {
    // The region follows from the code, because plot % 40 fixes plot % 4. Plot 47 gets region 33,
    // code 3222485517 and "6,25" in column 11. Adding 10 keeps the code's ending at two digits, 10
    // to 49.
    return {{Column(table, 3), "Договір оренди " + std::to_string(plot)},
            {Column(table, 4), "05.2015"},
            {Column(table, 5), "ЯЯ 123456"},
            {Column(table, 6), "07.2015"},
            {Column(table, 7), "10512345"},
            {Column(table, 8), "3222485500:03:001:" + std::to_string(plot)},
            {Column(table, 9), std::to_string(30 + plot % 4)},
            {Column(table, 10), "32224855" + std::to_string(10 + plot % 40)},
            {Column(table, 11), std::to_string(1 + plot % 7) + ",25"}};
}

// Column 3 must stay equal to column 11 of the same plot's appendix row, here as a number and
// there as text with a decimal comma. Plot 47 gives 6.25, 2022.5 and 0.95.
Json DeclarationRow(int table, int plot) {
    return {{Column(table, 3), 1.25 + plot % 7}, {Column(table, 4), 2000.5 + plot % 25}, {Column(table, 5), 0.95}};
}

// A store of its own with the declarations and their appendices, served by this process.
class SeededStore {
public:
    SeededStore() : home_(std::filesystem::temp_directory_path() / ("consolidation-bench-" + zvit::NewGuidStr())) {
        std::filesystem::create_directories(home_);
        // The variable holds for the whole process, and the 1 replaces an earlier value, so a
        // later benchmark's store takes over from the previous one.
        setenv("MEDOC_STANDIN_HOME", home_.c_str(), 1);
        const std::string path = standin::StorePath(home_.string());
        standin::Store::Initialise(path);
        standin::Store store(path);
        store.AddFirm({kFirm, ""});
        const std::int64_t firm = *store.FindFirm({kFirm, ""});
        for (int declaration = 0; declaration < kDeclarations; ++declaration) {
            Json appendixTables = Json::object();
            Json declarationTables = Json::object();
            for (int table = 1; table <= kTables; ++table) {
                Json appendixRows = Json::array();
                Json declarationRows = Json::array();
                // Deals the plots out in turn: table 1 takes 0, 5, 10 and so on, table 3 takes 2,
                // 7, 12. With 5,000 plots each table gets 1,000 rows, and no plot lands in two
                // tables.
                for (int plot = table - 1; plot < kPlots; plot += kTables) {
                    appendixRows.push_back(AppendixRow(table, plot));
                    declarationRows.push_back(DeclarationRow(table, plot));
                }
                appendixTables["TAB" + std::to_string(table)] = std::move(appendixRows);
                declarationTables["TAB" + std::to_string(table)] = std::move(declarationRows);
            }
            standin::StoredDocument stored = standin::DocumentFromJson({{"form", "J0103803"},
                                                                        {"period", "01.12.2024"},
                                                                        {"status", 2},
                                                                        {"main", {{"DPACD2", "1234"}}},
                                                                        {"tables", declarationTables}},
                                                                       firm);
            store.SaveDocument(stored);
            // The declaration has to be saved first: its code, absent from the JSON above, is read
            // here to tie the appendix to it.
            standin::StoredDocument appendix = standin::DocumentFromJson({{"form", "J0138103"},
                                                                          {"period", "01.12.2024"},
                                                                          {"idparent", *stored.code},
                                                                          {"tables", appendixTables}},
                                                                         firm);
            store.SaveDocument(appendix);
        }
        standin::RegisterMedocStandin();
        // The optional delays the sign until the store is filled; a plain member would be
        // constructed before this body runs.
        sign_.emplace(home_.string());
        // Has to be the firm added to the store above. Likewise the form prefix below matches both
        // seeded forms, which begin with J.
        connect_.EDRPOU = kFirm;
        connect_.Path_Medoc = "/nonexistent/ezvit";
        connect_.Login_Medoc = "buh";
        connect_.Typ_1C = "не использовать";
        connect_.FormPrefix = "J";
    }
    ~SeededStore() {
        // Members are destroyed only after this body, so without the reset the sign would outlive
        // the folder it was made for.
        sign_.reset();
        std::filesystem::remove_all(home_);
    }

    MedocSession Session() { return {connect_, ui_, {}}; }

private:
    std::filesystem::path home_;
    std::optional<standin::ServingSign> sign_;
    zvit::TConnect connect_;
    QuietUserInterface ui_;
};

void BM_ListDeclarations(benchmark::State& state) {
    SeededStore store;
    for (auto _ : state) {
        // A fresh list each time keeps the rows of one iteration out of the next one's count. The
        // store holds 40 documents, but only the 20 declarations may be listed, not their
        // appendices.
        DeclarationRows listed;
        ListDeclarations(store.Session(), "2024", listed);
        if (listed.rows.size() != kDeclarations) state.SkipWithError("not every declaration listed");
    }
}
// A fixed count spares the library its search for a suitable one, which would call the function
// repeatedly and seed a new store each time.
BENCHMARK(BM_ListDeclarations)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Consolidate20DeclarationsOf5000Plots(benchmark::State& state) {
    SeededStore store;
    DeclarationRows listed;
    // Listed once, outside the timed loop, so the figure covers the consolidation alone.
    ListDeclarations(store.Session(), "2024", listed);
    NoBusyIndicator busy;
    for (auto _ : state) {
        // All iterations work on the same store, so whatever one run leaves there is present for
        // the next.
        const auto outcome = RunConsolidation(store.Session(), busy, "2024", listed.rows);
        if (outcome.end != ConsolidationEnd::Created) state.SkipWithError("no consolidation made");
    }
}
BENCHMARK(BM_Consolidate20DeclarationsOf5000Plots)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
