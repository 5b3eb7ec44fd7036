// The import of workbooks made to be slow: one element of very many
// attributes (in the worksheet also one of names chosen to collide in a
// hash table), and one tag megabytes long that arrives in many pieces, in
// the worksheet (read by the lean parser) and in the styles (read by
// expat). Each shape is imported at 1× and 4× its size; the import must
// take time in proportion to the bytes, so the closing lines print the
// ratio of the two times, which stays near 4 (16 would be quadratic).
#include "packing.h"
#include "workbook/register_import.h"
#include "workbook/workbook_reader.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const zvit::platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

enum Shape { kSheetAttributes, kSheetCollidingAttributes, kSheetLongTag, kStylesAttributes, kStylesLongTag };

constexpr std::array<const char*, 5> kShapeNames = {
    "worksheet, one element of many attributes",
    "worksheet, one element of many attributes whose names collide",
    "worksheet, one tag of megabytes",
    "styles, one element of many attributes",
    "styles, one tag of megabytes",
};

constexpr int kAttributes = 100000;           // at 1×, as many as the hostile workbook held
constexpr std::size_t kTagBytes = 2'000'000;  // at 1×; 4× stays below the smallest limit of a part

// Names that std::hash, whose seed is fixed, sends into the first 4,096
// slots of a table of 2^20 (and so of any smaller power of two): a hash
// table of twice as many slots as names, probed linearly, would hold them
// in one cluster and take time in the square of their number. Found by
// trying names in turn, one in 256 of them fits; made once for both sizes.
const std::vector<std::string>& CollidingNames() {
    static const std::vector<std::string> names = [] {
        constexpr std::size_t kSlotBits = 20;
        constexpr std::size_t kClusterBits = 12;
        constexpr std::size_t kBitsPastCluster =
            ((std::size_t{1} << kSlotBits) - 1) & ~((std::size_t{1} << kClusterBits) - 1);
        std::vector<std::string> found;
        std::array<char, 24> name{'c'};
        for (std::uint64_t candidate = 0; found.size() < kAttributes * std::size_t{4}; ++candidate) {
            const char* end = std::to_chars(name.data() + 1, name.data() + name.size(), candidate, 36).ptr;
            const std::string_view text(name.data(), static_cast<std::size_t>(end - name.data()));
            const std::size_t hash = std::hash<std::string_view>{}(text);
            if ((hash & kBitsPastCluster) == 0) found.emplace_back(text);
        }
        return found;
    }();
    return names;
}

std::string OrdinaryName(int index) { return "a" + std::to_string(index); }
std::string CollidingName(int index) { return CollidingNames()[static_cast<std::size_t>(index)]; }

template <typename NameOf>
std::string ManyAttributes(const char* element, int count, NameOf nameOf) {
    std::string tag = std::string("<") + element;
    for (int i = 0; i < count; ++i) tag += " " + nameOf(i) + "=\"\"";
    return tag + "/>";
}

std::string LongTag(const char* element, std::size_t bytes) {
    return std::string("<") + element + " a=\"" + std::string(bytes, 'x') + "\"/>";
}

std::string Workbook(Shape shape, int scale) {
    std::string sheetData = "<row r=\"1\"/>";
    std::string styles = "<styleSheet/>";
    switch (shape) {
        case kSheetAttributes: sheetData = ManyAttributes("row", kAttributes * scale, OrdinaryName); break;
        case kSheetCollidingAttributes: sheetData = ManyAttributes("row", kAttributes * scale, CollidingName); break;
        case kSheetLongTag: sheetData = LongTag("row", kTagBytes * static_cast<std::size_t>(scale)); break;
        case kStylesAttributes: styles = ManyAttributes("styleSheet", kAttributes * scale, OrdinaryName); break;
        case kStylesLongTag: styles = LongTag("styleSheet", kTagBytes * static_cast<std::size_t>(scale)); break;
    }
    const std::string relationships =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "styles\" Target=\"styles.xml\"/></Relationships>";
    return zvit::fuzz::ZipOf({
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/_rels/workbook.xml.rels", relationships},
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/styles.xml", styles},
    });
}

std::map<Shape, std::map<int, double>>& SecondsPerImport() {
    static std::map<Shape, std::map<int, double>> seconds;
    return seconds;
}

void BM_HostileImport(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const int scale = static_cast<int>(state.range(1));
    const std::string bytes = Workbook(shape, scale);
    for (auto _ : state) {
        const auto reader = zvit::workbook::ReadNativeWorkbook(bytes, "hostile.xlsx", kUkrainian);
        benchmark::DoNotOptimize(zvit::workbook::ImportRegister(*reader));
    }
    state.SetLabel(std::string(kShapeNames[shape]) + ", " + std::to_string(scale) + "x");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_HostileImport)
    ->ArgsProduct({{kSheetAttributes, kSheetCollidingAttributes, kSheetLongTag, kStylesAttributes, kStylesLongTag},
                   {1, 4}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Keeps each run's CPU time per import (every thread's, the inflating one
// too; other work on the machine changes it less than the wall time), so
// that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string& name = run.run_name.args;  // "shape/scale"
            const std::size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            const auto shape = static_cast<Shape>(std::stoi(name.substr(0, slash)));
            SecondsPerImport()[shape][std::stoi(name.substr(slash + 1))] =
                run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [shape, seconds] : SecondsPerImport()) {
        const auto once = seconds.find(1);
        const auto four = seconds.find(4);
        if (once == seconds.end() || four == seconds.end() || once->second <= 0) continue;
        std::printf("%s: 1x %.1f ms, 4x %.1f ms of CPU, 4x / 1x = %.1f\n", kShapeNames[shape], once->second * 1e3,
                    four->second * 1e3, four->second / once->second);
    }
    return 0;
}
