// The category grids with a large register: how long showing it takes for
// 100,000 plots over the five categories and how much memory the process
// holding them needs, and whether painting a screenful of rows depends on how
// many rows the grid holds. Runs on the offscreen platform.

#include "app/CategoryGrid.h"
#include "app/MainWindow.h"
#include "core/land_register.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

namespace {

constexpr int kRegisterSize = 100000;
// How the plots of a large farm spread over the categories, k = 1 … 5.
constexpr int kShares[zvit::kCategoryCount] = {60, 15, 15, 5, 5};

zvit::TZvit Plot(int number) {
    const std::string n = std::to_string(number);
    zvit::TZvit plot;
    plot.Field(zvit::kCategoryText) = "рілля";
    plot.Field(zvit::kUseDocument) = "Договір оренди № " + n;
    plot.Field(zvit::kContractDate) = "03.2015";
    plot.Field(zvit::kOwnershipDocument) = "ЯЯ " + n;
    plot.Field(zvit::kRegistrationDate) = "04.2015";
    plot.Field(zvit::kRegistrationNumber) = "12" + n;
    plot.Field(zvit::kCadastralNumber) = "5320482000:02:001:" + n;
    plot.Field(zvit::kRegionCode) = "16";
    plot.Field(zvit::kKoatuuCode) = "5320482000";
    plot.Field(zvit::kArea) = "2,4561";
    plot.Field(zvit::kValuation) = "78452,16";
    return plot;
}

void FillRegister(zvit::LandRegister& plotsOf) {
    int number = 0;
    for (int k = 0; k < zvit::kCategoryCount; ++k) {
        zvit::TRillya& plots = plotsOf[static_cast<std::size_t>(k)];
        plots.clear();
        const int count = kRegisterSize * kShares[k] / 100;
        plots.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) plots.push_back(Plot(++number));
    }
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The register shown in a shown main window, with the paint that follows it.
void BM_ShowRegister(benchmark::State& state) {
    zvit::testing::TestFolder folder;
    zvit::ProgramState program(folder.Dir());
    zvit::Settings settings(program.ProgramDir);
    zvit::testing::FakeUserInterface ui;
    zvit::app::MainWindow window(program, settings, ui, zvit::platform::ReadRegionalSettings());
    window.show();
    FillRegister(program.Register);
    QCoreApplication::processEvents();

    for (auto _ : state) {
        window.showRegister();
        QCoreApplication::processEvents();
    }
    state.counters["plots"] = kRegisterSize;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ShowRegister)->Unit(benchmark::kMillisecond);

// One screenful (a grid of 1280 × 800) rendered into a pixmap, with as many
// rows in the grid as the argument says.
void BM_PaintScreenful(benchmark::State& state) {
    zvit::TRillya plots;
    for (int i = 0; i < state.range(0); ++i) plots.push_back(Plot(i + 1));
    zvit::app::CategoryGrid grid;
    grid.resize(1280, 800);
    grid.show();
    grid.ShowPlots(plots);
    QPixmap screen(grid.size());
    grid.render(&screen);  // the rows in view grow once
    QCoreApplication::processEvents();

    for (auto _ : state) {
        grid.render(&screen);
        benchmark::DoNotOptimize(screen);
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PaintScreenful)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
