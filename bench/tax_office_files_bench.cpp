// The declaration of a large register as the tax office's files, against
// the same declaration saved as a workbook (`zvit export`): each from the
// register read into memory to the files on disk.
#include "core/declaration_preview.h"
#include "filing/tax_office_declaration.h"
#include "large_register.h"
#include "support/demo_firm_card.h"
#include "support/test_folder.h"
#include "workbook/declaration_export.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace zvit;

constexpr DeclarationOptions kGrouped{true, false, ValuationMode::PlotTotal};
constexpr DeclarationOptions kPerPlotClarifying{false, true, ValuationMode::PlotTotal};

DeclarationRequest Request2025(DeclarationOptions options) {
    DeclarationRequest request = bench::LargeRegisterRequest(options);
    request.year = "2025";
    request.form = &kVersion06;
    request.formPrefix = "J";
    return request;
}

filing::Filer DemoFiler() { return {"ТОВ «Агрофірма Світанок»", "32145678", testing::CompleteFirmCard()}; }

void Export(benchmark::State& state, DeclarationOptions options) {
    const LandRegister plots = bench::LargeRegister(state.range(0), true);
    const testing::TestFolder folder;
    const std::string path = folder.Dir() + "declaration.xlsx";
    for (auto _ : state) {
        const DeclarationPreview preview(plots, Request2025(options));
        workbook::ExportDeclaration(preview, DemoFiler().name, path);
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    }
}

void TaxOfficeFiles(benchmark::State& state, DeclarationOptions options, bool byCommunity) {
    LandRegister plots = bench::LargeRegister(state.range(0), true);
    const testing::TestFolder folder;
    const filing::Filer filer = DemoFiler();
    for (auto _ : state) {
        const auto declarations =
            filing::MakeTaxOfficeDeclarations(plots, Request2025(options), filer, "18.12.2026", byCommunity);
        double bytes = 0;
        for (const auto& declaration : declarations) {
            for (const filing::TaxOfficeFile* file : {&declaration.declaration, &declaration.appendix}) {
                std::ofstream(folder.Dir() + file->name, std::ios::binary) << file->bytes;
                bytes += static_cast<double>(file->bytes.size());
            }
        }
        state.counters["bytes"] = bytes;
    }
}

BENCHMARK_CAPTURE(Export, Grouped, kGrouped)->Arg(99'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, PerPlotClarifying, kPerPlotClarifying)->Arg(99'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, Grouped, kGrouped, false)->Arg(99'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, PerPlotClarifying, kPerPlotClarifying, false)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, PerPlotByCommunity, kPerPlotClarifying, true)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
