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

// The same with the taxes paid in 2024, so that appendix 3 goes with each declaration.
DeclarationRequest WithAppendixThree(DeclarationOptions options) {
    DeclarationRequest request = Request2025(options);
    request.paidTaxes.rows[0] = Decimal::Whole(1'500'000);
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

void TaxOfficeFiles(benchmark::State& state, DeclarationRequest request, bool byCommunity) {
    LandRegister plots = bench::LargeRegister(state.range(0), true);
    const testing::TestFolder folder;
    const filing::Filer filer = DemoFiler();
    for (auto _ : state) {
        const filing::TaxOfficeFileSet set =
            filing::MakeTaxOfficeDeclarations(plots, request, filer, "18.12.2026", byCommunity);
        double bytes = 0;
        for (const auto& declaration : set.declarations) {
            for (const filing::TaxOfficeFile* file : declaration.Files()) {
                std::ofstream(folder.Dir() + file->name, std::ios::binary) << file->bytes;
                bytes += static_cast<double>(file->bytes.size());
            }
        }
        state.counters["bytes"] = bytes;
    }
}

BENCHMARK_CAPTURE(Export, Grouped, kGrouped)->Arg(99'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, PerPlotClarifying, kPerPlotClarifying)->Arg(99'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, Grouped, Request2025(kGrouped), false)->Arg(99'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, PerPlotClarifying, Request2025(kPerPlotClarifying), false)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, PerPlotByCommunity, Request2025(kPerPlotClarifying), true)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond);
// With appendix 3, which lists every farmland plot once more.
BENCHMARK_CAPTURE(TaxOfficeFiles, GroupedWithAppendixThree, WithAppendixThree(kGrouped), false)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, PerPlotClarifyingWithAppendixThree, WithAppendixThree(kPerPlotClarifying), false)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TaxOfficeFiles, PerPlotByCommunityWithAppendixThree, WithAppendixThree(kPerPlotClarifying), true)
    ->Arg(99'999)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
