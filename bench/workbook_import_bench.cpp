// The workbook import on large registers against the work no reader can
// skip: a 100,000-row .xlsx against inflating every part of its zip, and a
// 65,000-row .xls (LibreOffice converts a generated .xlsx) against reading
// the Workbook stream out of its compound file. Each round runs the floor
// and the import side by side, so that load from other work falls on both;
// the medians of the rounds' CPU times and their ratio close the run.
// (bench/compare-with-libreoffice times whole `zvit import` processes
// against LibreOffice.)
#include "workbook/libreoffice.h"
#include "register_rows.h"
#include "support/test_folder.h"
#include "workbook/compound_file.h"
#include "workbook/register_import.h"
#include "workbook/workbook_reader.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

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

// CPU time of the whole process, every thread counted.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Work>
double CpuSecondsOf(Work work) {
    const double start = ProcessCpuSeconds();
    work();
    return ProcessCpuSeconds() - start;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The floor of an .xlsx: the file read and every part inflated, as
// `unzip -p` does. Returns the bytes inflated.
std::size_t InflateEveryPart(const fs::path& workbook) {
    const std::string bytes = FileBytes(workbook);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) throw std::runtime_error("cannot open " + workbook.string());
    std::array<char, 64 * 1024> buffer;
    std::size_t inflated = 0;
    for (zip_int64_t entry = 0; entry < zip_get_num_entries(archive, 0); ++entry) {
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(entry), 0);
        if (file == nullptr) continue;
        for (zip_int64_t count; (count = zip_fread(file, buffer.data(), buffer.size())) > 0;) {
            inflated += static_cast<std::size_t>(count);
        }
        zip_fclose(file);
    }
    zip_discard(archive);
    return inflated;
}

// The floor of an .xls: the file read and its Workbook stream taken out.
std::size_t ReadWorkbookStream(const fs::path& workbook) {
    const std::string bytes = FileBytes(workbook);
    return zvit::workbook::CompoundFile(bytes).ReadStream("Workbook").size();
}

std::size_t ImportPlots(const fs::path& workbook) {
    const auto reader = zvit::workbook::OpenNativeWorkbook(workbook.string(), kUkrainian);
    const zvit::LandRegister imported = zvit::workbook::ImportRegister(*reader);
    std::size_t plots = 0;
    for (const auto& category : imported) plots += category.size();
    return plots;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Comparison {
    std::vector<double> floorSeconds;
    std::vector<double> importSeconds;
};

std::map<std::string, Comparison>& Comparisons() {
    static std::map<std::string, Comparison> comparisons;
    return comparisons;
}

// One iteration: the floor, then the import of the same file.
template <typename Floor>
void ImportAgainstFloor(benchmark::State& state, const std::string& name, const fs::path& workbook, Floor floor) {
    Comparison& comparison = Comparisons()[name];
    std::size_t plots = 0;
    for (auto _ : state) {
        comparison.floorSeconds.push_back(CpuSecondsOf([&] { benchmark::DoNotOptimize(floor(workbook)); }));
        comparison.importSeconds.push_back(CpuSecondsOf([&] { plots = ImportPlots(workbook); }));
        state.SetIterationTime(comparison.importSeconds.back());
    }
    state.counters["plots"] = static_cast<double>(plots);
    state.counters["floor_ms"] = Median(comparison.floorSeconds) * 1e3;
    state.counters["import_ms"] = Median(comparison.importSeconds) * 1e3;
}

void BM_XlsxImportAgainstInflating(benchmark::State& state) {
    ImportAgainstFloor(state, "xlsx, 100,000 rows, against inflating every part", Registers().xlsx, InflateEveryPart);
}
void BM_XlsImportAgainstCompoundFile(benchmark::State& state) {
    ImportAgainstFloor(state, "xls, 65,000 rows, against reading its Workbook stream", Registers().xls,
                       ReadWorkbookStream);
}

constexpr int kRounds = 5;
BENCHMARK(BM_XlsxImportAgainstInflating)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_XlsImportAgainstCompoundFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void PrintRatios() {
    for (const auto& [name, comparison] : Comparisons()) {
        if (comparison.importSeconds.empty()) continue;
        const double floor = Median(comparison.floorSeconds);
        const double import = Median(comparison.importSeconds);
        std::printf("%s: floor %.3f s, import %.3f s of CPU (medians of %zu), import / floor = %.2f\n", name.c_str(),
                    floor, import, comparison.importSeconds.size(), import / floor);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
