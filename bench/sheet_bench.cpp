#include "sheet/sheet.h"
#include "tests/support/frame_fixtures.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace stavora;

// One sheet of the worked example, from the frame's texts to the bytes of its PDF.
void workedExampleSheetPdf(benchmark::State& state)
{
    const Frame frame = fixtures::workedExampleFrame();
    SheetTexts texts;
    texts.fileName = QStringLiteral("worked-example.stavora");
    texts.title = QStringLiteral("Column C3, storey 2");
    const QPageSize paper(QPageSize::A4);
    for (auto _ : state) {
        std::optional<QByteArray> pdf = sheetPdf(frame, texts, paper, nullptr);
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(workedExampleSheetPdf)->Unit(benchmark::kMillisecond);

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
