// The workbook import on large registers against the work no reader can
// skip: a 100,000-row .xlsx against inflating every part of its zip, and a
// 65,000-row .xls (LibreOffice converts a generated .xlsx) against reading
// the Workbook stream out of its compound file. Each round runs the floor
// and the import side by side, so that load from other work falls on both;
// the medians of the rounds' CPU times and their ratio close the run, with
// the import's wall time (the inflating runs on a thread of its own). The
// .xlsx has a second floor: its XML parsed with nothing kept.
// (bench/compare-with-libreoffice times whole `zvit import` processes
// against LibreOffice.)
#include "workbook/libreoffice.h"
#include "register_rows.h"
#include "support/test_folder.h"
#include "workbook/compound_file.h"
#include "workbook/lean_xml_parser.h"
#include "workbook/zip_archive.h"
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

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time of the whole process, every thread counted.
double ProcessCpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }
double WallSeconds() { return Seconds(CLOCK_MONOTONIC); }

template <typename Work>
double CpuSecondsOf(Work work) {
    const double start = ProcessCpuSeconds();
    work();
    return ProcessCpuSeconds() - start;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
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

class NoHandler : public zvit::workbook::XmlHandler {
    void StartElement(std::string_view, zvit::workbook::XmlAttributes) override {}
    void EndElement(std::string_view) override {}
    void Characters(std::string_view) override {}
};

// The floor of any import of an .xlsx through an XML parser: the worksheet
// and the shared strings inflated and parsed, nothing kept.
std::size_t InflateAndParse(const fs::path& workbook) {
    const std::string bytes = FileBytes(workbook);
    const zvit::workbook::ZipArchive archive(bytes, bytes.size() * 100);
    NoHandler handler;
    std::size_t parsed = 0;
    for (const char* part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        zvit::workbook::LeanXmlParser parser(handler);
        parsed += archive.StreamPart(part, parser);
    }
    return parsed;
}

// The floor of an .xls: the file read and its Workbook stream taken out.
std::size_t ReadWorkbookStream(const fs::path& workbook) {
    const std::string bytes = FileBytes(workbook);
    std::string storage;
    return zvit::workbook::CompoundFile(bytes).ReadStream("Workbook", storage).size();
}

zvit::LandRegister Import(const fs::path& workbook) {
    const auto reader = zvit::workbook::OpenNativeWorkbook(workbook.string(), kUkrainian);
    return zvit::workbook::ImportRegister(*reader);
}

std::size_t PlotCount(const zvit::LandRegister& plots) {
    std::size_t count = 0;
    for (const auto& category : plots) count += category.size();
    return count;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

using Floor = std::size_t (*)(const fs::path&);

struct NamedFloor {
    const char* name;
    Floor floor;
};

struct Comparison {
    std::vector<NamedFloor> floors;
    std::vector<std::vector<double>> floorSeconds;  // per floor
    std::vector<double> importSeconds;
    std::vector<double> importWallSeconds;
};

std::map<std::string, Comparison>& Comparisons() {
    static std::map<std::string, Comparison> comparisons;
    return comparisons;
}

// One iteration: each floor, then the import of the same file.
void ImportAgainstFloors(benchmark::State& state, const std::string& name, const fs::path& workbook,
                         std::vector<NamedFloor> floors) {
    Comparison& comparison = Comparisons()[name];
    comparison.floors = std::move(floors);
    comparison.floorSeconds.resize(comparison.floors.size());
    std::size_t plots = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < comparison.floors.size(); ++i) {
            comparison.floorSeconds[i].push_back(
                CpuSecondsOf([&] { benchmark::DoNotOptimize(comparison.floors[i].floor(workbook)); }));
        }
        const double wallStart = WallSeconds();
        comparison.importSeconds.push_back(CpuSecondsOf([&] { plots = PlotCount(Import(workbook)); }));
        comparison.importWallSeconds.push_back(WallSeconds() - wallStart);
        state.SetIterationTime(comparison.importSeconds.back());
    }
    state.counters["plots"] = static_cast<double>(plots);
    state.counters["import_ms"] = Median(comparison.importSeconds) * 1e3;
}

void BM_XlsxImportAgainstInflating(benchmark::State& state) {
    ImportAgainstFloors(state, "xlsx, 100,000 rows", Registers().xlsx,
                        {{"inflating every part", InflateEveryPart},
                         {"inflating and parsing the sheet and its strings, nothing kept", InflateAndParse}});
}
void BM_XlsImportAgainstCompoundFile(benchmark::State& state) {
    ImportAgainstFloors(state, "xls, 65,000 rows", Registers().xls,
                        {{"reading its Workbook stream", ReadWorkbookStream}});
}

constexpr int kRounds = 5;
BENCHMARK(BM_XlsxImportAgainstInflating)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_XlsImportAgainstCompoundFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void PrintRatios() {
    for (const auto& [name, comparison] : Comparisons()) {
        if (comparison.importSeconds.empty()) continue;
        const double import = Median(comparison.importSeconds);
        std::printf("%s, medians of %zu rounds: import %.3f s of CPU, %.3f s wall\n", name.c_str(),
                    comparison.importSeconds.size(), import, Median(comparison.importWallSeconds));
        for (std::size_t i = 0; i < comparison.floors.size(); ++i) {
            const double floor = Median(comparison.floorSeconds[i]);
            std::printf("  against %s: %.3f s of CPU, import / floor = %.2f\n", comparison.floors[i].name, floor,
                        import / floor);
        }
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
