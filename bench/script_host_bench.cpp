// The declaration script of a 100,000-plot register run by the stand-in
// script host into the stand-in M.E.Doc, as a transfer runs it: generation
// and saving are outside the timing; the host's whole run is inside.
#include "core/declaration_script.h"
#include "core/script_file.h"
#include "core/script_runner.h"
#include "large_register.h"
#include "medoc/standin/serving_sign.h"
#include "medoc/standin/standin_home.h"
#include "medoc/standin/store.h"
#include "platform/file_system.h"
#include "support/test_folder.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace zvit;

constexpr const char* kFirm = "32145678";

// Runs the script host on the script and waits for it; its exit status.
int RunScriptHost(const std::string& script) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string host = platform::ExecutableDir() + "zvit-scripthost";
        execl(host.c_str(), host.c_str(), script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ScriptHostRunsTheDeclaration(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        testing::TestFolder home;
        setenv("MEDOC_STANDIN_HOME", home.Path().c_str(), 1);
        setenv("LC_ALL", "uk_UA.UTF-8", 1);
        medoc::standin::Store::Initialise(medoc::standin::StorePath(home.Path().string()));
        medoc::standin::Store(medoc::standin::StorePath(home.Path().string())).AddFirm({kFirm, ""});
        const medoc::standin::ServingSign serving(home.Path().string());
        const std::string tmp = home.Dir() + "tmp";
        std::filesystem::create_directory(tmp);

        LandRegister plots = bench::LargeRegister(state.range(0));
        // The longest script: one row per plot, amounts.
        DeclarationRequest request = bench::LargeRegisterRequest({false, true, ValuationMode::PlotTotal});
        request.edrpou = kFirm;
        request.formPrefix = "J";
        request.tempDir = tmp;
        SaveDeclarationScript(ScriptFilePath(tmp), StreamTarget::Refuse, plots, ReadDeclarationFigures(plots, request),
                              request);
        state.ResumeTiming();

        if (RunScriptHost(ScriptFilePath(tmp)) != 0) state.SkipWithError("the script host failed");
    }
    state.counters["plots"] = static_cast<double>(state.range(0));
}

BENCHMARK(ScriptHostRunsTheDeclaration)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
