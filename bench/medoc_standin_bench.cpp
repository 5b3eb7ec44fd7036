// 100,000 table rows written into one appendix through the object model of
// the stand-in M.E.Doc, as the declaration script writes them, and saved.
#include "core/text_helpers.h"
#include "medoc/medoc_objects.h"
#include "medoc/standin/register_standin.h"
#include "medoc/standin/serving_sign.h"
#include "medoc/standin/standin_home.h"
#include "medoc/standin/store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace zvit::medoc;

// Every iteration opens a new appendix, fills its tables cell by cell through the object model and
// saves it once. ServedStore prepares the folder, the firm and the serving before the application
// object is created, and must outlive it. Field lookups are part of the measured work: 11 for each
// row, so 1,100,000 for one appendix.
constexpr int kRows = 100000;
constexpr int kTables = 5;

// A store of its own, served by this process for the benchmark's run.
class ServedStore {
public:
    ServedStore() : home_(std::filesystem::temp_directory_path() / ("medoc-standin-bench-" + zvit::NewGuidStr())) {
        std::filesystem::create_directories(home_);
        setenv("MEDOC_STANDIN_HOME", home_.c_str(), 1);
        standin::Store::Initialise(standin::StorePath(home_.string()));
        // This temporary store object is gone at the end of the statement, before serving begins.
        standin::Store(standin::StorePath(home_.string())).AddFirm({"32145678", ""});
        standin::RegisterMedocStandin();
        sign_.emplace(home_.string());
    }
    ~ServedStore() {
        // Takes the sign down while its folder still exists; left to member destruction, that
        // would happen after the removal.
        sign_.reset();
        std::filesystem::remove_all(home_);
    }

private:
    std::filesystem::path home_;
    std::optional<standin::ServingSign> sign_;
};

void SetField(const RecordSet& table, const std::string& name, const zvit::automation::Argument& value) {
    table.Fields().Item(name).SetValue(value);
}

void WriteAndSaveAppendix(const Application& application, int iteration) {
    // The iteration number makes each identifier new (bench-0, bench-1, bench-2), so the call
    // creates a document instead of reopening the one filled before.
    const Document appendix =
        application.OpenOrCreateByExDocID("J0138105", "01.12.2024", "bench-" + std::to_string(iteration));
    for (int table = 1; table <= kTables; ++table) {
        const std::string prefix = "TAB" + std::to_string(table) + "_";
        const RecordSet records = appendix.DataSets(table);
        records.Edit();
        const int rows = kRows / kTables;
        for (int row = 0; row < rows; ++row) {
            SetField(records, prefix + "A2", "рілля");
            SetField(records, prefix + "A3", "Договір оренди " + std::to_string(row));
            SetField(records, prefix + "A4", "05.2015");
            SetField(records, prefix + "A5", "ЯЯ 123456");
            SetField(records, prefix + "A6", "15.07.2015");
            SetField(records, prefix + "A7", "10512345");
            SetField(records, prefix + "A8", "3222485500:03:001:0" + std::to_string(row % 1000));
            SetField(records, prefix + "A9", "32");
            SetField(records, prefix + "A10", "3222485500");
            SetField(records, prefix + "A11", 1.5 + row % 7);
            SetField(records, prefix + "PRICE", "2000,2");
            // The first row is written without an Append, and none follows the last, which would
            // leave an extra row at the end. The 20,000 rows of a table thus take 19,999 appends
            // and a single Post.
            if (row + 1 < rows) {
                records.Append();
                records.Edit();
            }
        }
        records.Post();
    }
    appendix.Save();
}

void BM_WriteAndSave100000Rows(benchmark::State& state) {
    // Declared before the application so that it is destroyed after it.
    const ServedStore store;
    const Application application = Application::Create();
    application.SelectFirm("32145678", "");
    int iteration = 0;
    for (auto _ : state) WriteAndSaveAppendix(application, iteration++);
    // By now the variable equals the number of finished iterations: three give 300,000 rows, which
    // the library divides by the elapsed time. Over 6 seconds that would be 50,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * iteration, benchmark::Counter::kIsRate);
}
// Real time also counts waiting, such as for the disk during a save, and the rate above is based
// on it too.
BENCHMARK(BM_WriteAndSave100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
