// The declaration script for large registers, in each table mode.
#include "core/declaration_script.h"
#include "core/script_file.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zvit;

// Plots spread over the five categories, each with its own area and value,
// as a real register has them; every twentieth from mid-year 2021.
LandRegister LargeRegister(std::int64_t plotCount) {
    LandRegister plots;
    for (std::int64_t i = 0; i < plotCount; ++i) {
        TZvit plot;
        const std::string n = std::to_string(i);
        plot.fields = {"рілля", "Договір №" + n, i % 20 == 0 ? "05.07.2021" : "03.2019", "ЯЯ " + n, "12.03.2019",
                       n, "6323555100:01:001:" + n, "63", "6323555100", std::to_string(1 + i % 7) + "," + n.substr(0, 3),
                       std::to_string(20000 + i) + ",15", ""};
        plots[static_cast<std::size_t>(i % kCategoryCount)].push_back(std::move(plot));
    }
    return plots;
}

// The firm, the folder and the GUIDs do not change the work; they keep their defaults.
DeclarationRequest Request(DeclarationOptions options) {
    DeclarationRequest request;
    request.options = options;
    request.year = "2024";
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    return request;
}

void RunScript(benchmark::State& state, DeclarationOptions options) {
    LandRegister plots = LargeRegister(state.range(0));
    const DeclarationRequest request = Request(options);
    std::size_t lines = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        DeclarationScript script = MakeDeclarationScript(plots, request);
        lines = script.lines.Count();
        bytes = script.lines.Text().size();
        benchmark::DoNotOptimize(script);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void Grouped(benchmark::State& state) { RunScript(state, {true, false, ValuationMode::PlotTotal}); }
void PerPlot(benchmark::State& state) { RunScript(state, {false, false, ValuationMode::PlotTotal}); }
void PerPlotClarifying(benchmark::State& state) { RunScript(state, {false, true, ValuationMode::PlotTotal}); }

// The conversion to the ANSI code page with the line ends, for the largest script.
void FileContent(benchmark::State& state) {
    LandRegister plots = LargeRegister(state.range(0));
    const DeclarationScript script = MakeDeclarationScript(plots, Request({false, true, ValuationMode::PlotTotal}));
    for (auto _ : state) benchmark::DoNotOptimize(ScriptFileContent(script.lines));
}

BENCHMARK(Grouped)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PerPlot)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PerPlotClarifying)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(FileContent)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
