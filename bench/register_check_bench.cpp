// What the preview window computes for large registers: the register check,
// the preview's rows, and the declaration saved as a workbook.
#include "core/declaration_preview.h"
#include "core/register_check.h"
#include "large_register.h"
#include "support/test_folder.h"
#include "workbook/declaration_export.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace zvit;

constexpr DeclarationOptions kGrouped{true, false, ValuationMode::PlotTotal};
constexpr DeclarationOptions kPerPlotClarifying{false, true, ValuationMode::PlotTotal};

// Most of the large register's cadastral numbers are malformed: a warning for
// nearly every plot. With `shared`, every plot has the same number besides.
void Check(benchmark::State& state, bool shared) {
    LandRegister plots = bench::LargeRegister(state.range(0));
    if (shared) {
        for (TRillya& category : plots) {
            for (TZvit& plot : category) plot.Field(kCadastralNumber) = "6323555100:01:001:0001";
        }
    }
    const DeclarationRequest request = bench::LargeRegisterRequest(kGrouped);
    for (auto _ : state) {
        const auto findings = CheckRegister(plots, request);
        state.counters["findings"] = static_cast<double>(findings.size());
    }
}

// The preview made, and every row of both documents made from it, as the window shows them.
void PreviewRows(benchmark::State& state, DeclarationOptions options) {
    const LandRegister plots = bench::LargeRegister(state.range(0));
    const DeclarationRequest request = bench::LargeRegisterRequest(options);
    for (auto _ : state) {
        const DeclarationPreview preview(plots, request);
        TableRow row;
        std::size_t rows = 0;
        for (const LandCategory& category : kLandCategories) {
            const DeclarationTables& tables = preview.Tables();
            for (std::size_t i = 1; i <= tables.LandTableRowCount(category); ++i, ++rows) {
                tables.MakeLandTableRow(category, i, row);
            }
            for (std::size_t i = 1; i <= tables.AppendixRowCount(category); ++i, ++rows) {
                tables.MakeAppendixRow(category, i, row);
            }
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
}

void Export(benchmark::State& state, DeclarationOptions options) {
    const LandRegister plots = bench::LargeRegister(state.range(0));
    const DeclarationPreview preview(plots, bench::LargeRegisterRequest(options));
    const testing::TestFolder folder;
    const std::string path = folder.Dir() + "declaration.xlsx";
    for (auto _ : state) {
        workbook::ExportDeclaration(preview, "ТОВ «Агрофірма Світанок»", path);
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    }
}

BENCHMARK_CAPTURE(Check, Warnings, false)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, OneSharedCadastralNumber, true)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewRows, Grouped, kGrouped)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewRows, PerPlotClarifying, kPerPlotClarifying)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Grouped, kGrouped)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, PerPlotClarifying, kPerPlotClarifying)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
