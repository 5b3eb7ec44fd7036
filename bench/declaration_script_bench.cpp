// The declaration script for large registers, in each table mode: the lines
// as they are made, handed on and dropped, and the script file the transfer
// writes as it makes it.
#include "core/declaration_script.h"
#include "core/script_file.h"
#include "large_register.h"
#include "support/test_folder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zvit;

// What a run makes, from the register check on: the script's lines, handed
// on in pieces and dropped, or the script file the transfer writes (in the
// ANSI code page).
enum class Output { Lines, File };

// Makes the script's lines and counts them and their bytes.
void CountScript(LandRegister& plots, const DeclarationRequest& request, benchmark::State& state) {
    std::size_t bytes = 0;
    ScriptLines lines([&bytes](std::string_view piece) { bytes += piece.size(); });
    WriteDeclarationScript(plots, ReadDeclarationFigures(plots, request), request, lines);
    lines.Flush();
    state.counters["lines"] = static_cast<double>(lines.Count());
    state.counters["bytes"] = static_cast<double>(bytes);
}

void Script(benchmark::State& state, DeclarationOptions options, Output output) {
    LandRegister plots = bench::LargeRegister(state.range(0));
    const DeclarationRequest request = bench::LargeRegisterRequest(options);
    const testing::TestFolder folder;
    const std::string path = folder.Dir() + "FOREXEMPL.vbs";
    for (auto _ : state) {
        if (output == Output::Lines) {
            CountScript(plots, request, state);
        } else {
            SaveDeclarationScript(path, StreamTarget::Refuse, plots, ReadDeclarationFigures(plots, request), request);
            state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.Path() / "FOREXEMPL.vbs"));
        }
    }
}

constexpr DeclarationOptions kGrouped{true, false, ValuationMode::PlotTotal};
constexpr DeclarationOptions kPerPlot{false, false, ValuationMode::PlotTotal};
constexpr DeclarationOptions kPerPlotClarifying{false, true, ValuationMode::PlotTotal};

#define SCRIPT_BENCHMARK(name, options, output) \
    BENCHMARK_CAPTURE(Script, name, options, output)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)

SCRIPT_BENCHMARK(Grouped, kGrouped, Output::Lines);
SCRIPT_BENCHMARK(PerPlot, kPerPlot, Output::Lines);
SCRIPT_BENCHMARK(PerPlotClarifying, kPerPlotClarifying, Output::Lines);
SCRIPT_BENCHMARK(GroupedFile, kGrouped, Output::File);
SCRIPT_BENCHMARK(PerPlotFile, kPerPlot, Output::File);
SCRIPT_BENCHMARK(PerPlotClarifyingFile, kPerPlotClarifying, Output::File);

}  // namespace
