#include "ui/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace stavora;

// A paste of state.range(0) characters into a field by Ctrl+V, until the window has handled
// the next event after it; a 10 MB paste is meant to leave the window taking events again
// within half a second.
void pasteIntoAField(benchmark::State& state)
{
    Form1 window;
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text2"));
    const auto size = static_cast<qsizetype>(state.range(0));
    QGuiApplication::clipboard()->setText(QStringLiteral("600") + QString(size - 3, u'0'));
    for (auto _ : state) {
        state.PauseTiming();
        field->clear();
        QTest::mouseClick(field, Qt::LeftButton);
        state.ResumeTiming();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        bool handled = false;
        QTimer::singleShot(0, [&] { handled = true; });
        while (!handled)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (field->text().size() != field->maxLength())
        state.SkipWithError("the paste was not cut at the field's limit");
    QGuiApplication::clipboard()->clear();
}
BENCHMARK(pasteIntoAField)
    ->Arg(32767)
    ->Arg(1024 * 1024)
    ->Arg(10 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

// The window needs a GUI application, headless unless a platform is set.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
