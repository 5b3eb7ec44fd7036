// The workbook import on large registers: a 100,000-row .xlsx and a
// 65,000-row .xls (LibreOffice converts the generated .xlsx), each read by
// the native reader and sorted by the import rule. LibreOffice reading the
// same files (headless export of every cell as shown) is timed in the same
// run: the ratio to beat.
#include "workbook/libreoffice.h"
#include "register_rows.h"
#include "support/test_folder.h"
#include "workbook/register_import.h"
#include "workbook/workbook_reader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
const zvit::platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

struct LargeRegisters {
    zvit::testing::TestFolder folder;
    fs::path xlsx = folder.Path() / "register-100000.xlsx";
    fs::path xls = folder.Path() / "register-65000.xls";

    LargeRegisters() {
        const fs::path source = folder.Path() / "register-65000.xlsx";
        if (!zvit::bench::WriteLargeRegister(xlsx.c_str(), 100000) ||
            !zvit::bench::WriteLargeRegister(source.c_str(), 65000) ||
            !zvit::testing::ConvertWithLibreOffice(source, "xls", folder.Path(), folder.Path())) {
            throw std::runtime_error("cannot make the large registers");
        }
    }
};

const LargeRegisters& Registers() {
    static const LargeRegisters registers;
    return registers;
}

std::map<std::string, double>& BestSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

template <typename Work>
void Timed(benchmark::State& state, const std::string& name, Work work) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        auto [best, inserted] = BestSeconds().emplace(name, seconds);
        if (!inserted && seconds < best->second) best->second = seconds;
    }
}

void Import(benchmark::State& state, const fs::path& workbook, const std::string& name) {
    std::size_t plots = 0;
    Timed(state, name, [&] {
        const auto reader = zvit::workbook::OpenNativeWorkbook(workbook.string(), kUkrainian);
        const zvit::LandRegister imported = zvit::workbook::ImportRegister(*reader);
        plots = 0;
        for (const auto& category : imported) plots += category.size();
        benchmark::DoNotOptimize(plots);
    });
    state.counters["plots"] = static_cast<double>(plots);
}

void ExportWithLibreOffice(benchmark::State& state, const fs::path& workbook, const std::string& name) {
    const fs::path output = Registers().folder.Path() / ("csv-" + name);
    Timed(state, name, [&] {
        if (!zvit::testing::ConvertWithLibreOffice(workbook, zvit::testing::kCsvAsShown, output, Registers().folder.Path())) {
            state.SkipWithError("LibreOffice failed");
        }
    });
}

void BM_NativeImportXlsx100k(benchmark::State& state) { Import(state, Registers().xlsx, "native xlsx"); }
void BM_NativeImportXls65k(benchmark::State& state) { Import(state, Registers().xls, "native xls"); }
void BM_LibreOfficeXlsx100k(benchmark::State& state) { ExportWithLibreOffice(state, Registers().xlsx, "LibreOffice xlsx"); }
void BM_LibreOfficeXls65k(benchmark::State& state) { ExportWithLibreOffice(state, Registers().xls, "LibreOffice xls"); }

BENCHMARK(BM_NativeImportXlsx100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NativeImportXls65k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibreOfficeXlsx100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LibreOfficeXls65k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintRatio(const char* format) {
    const auto& best = BestSeconds();
    const auto native = best.find(std::string("native ") + format);
    const auto office = best.find(std::string("LibreOffice ") + format);
    if (native == best.end() || office == best.end()) return;
    std::printf("%s: native %.3f s, LibreOffice %.3f s, LibreOffice takes %.1f times as long\n", format,
                native->second, office->second, office->second / native->second);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio("xlsx");
    PrintRatio("xls");
    return 0;
}
