#include "sheet/sheet.h"
#include "tests/support/sheet_frames.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace stavora;

// One sheet of a frame, from the frame's texts to the bytes of its PDF; the worked example and
// the frame of the longest texts, which is drawn smaller to fit.
void oneSheetPdf(benchmark::State& state)
{
    const auto frames = fixtures::sheetFrames();
    const fixtures::SheetFrame& sheet = frames[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(sheet.name));
    const QPageSize paper(QPageSize::A4);
    for (auto _ : state) {
        std::optional<QByteArray> pdf = sheetPdf(sheet.frame, sheet.texts, paper, nullptr);
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(oneSheetPdf)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);

// A PDF of many pages, as `stavora --sheet` writes one for a CSV file of frames: the sample
// frames over and over, each with its own mark.
void manyFramesPdf(benchmark::State& state)
{
    const auto frames = fixtures::sheetFrames();
    std::vector<SheetPage> pages;
    for (int i = 0; i < state.range(0); ++i) {
        const fixtures::SheetFrame& sheet = frames[static_cast<std::size_t>(i) % 6];
        SheetPage page{sheet.frame, sheet.texts};
        page.frame.document("member") = QStringLiteral("C%1").arg(i + 1);
        pages.push_back(page);
    }
    const QPageSize paper(QPageSize::A4);
    for (auto _ : state) {
        std::optional<QByteArray> pdf = sheetPdf(pages, paper, nullptr);
        benchmark::DoNotOptimize(pdf);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(manyFramesPdf)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The sheet paints with fonts: it needs a GUI application, headless unless a platform is set.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
