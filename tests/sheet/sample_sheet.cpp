// Writes the worked example's sheet for a look by eye (not a test): sample_sheet OUT.pdf
#include "sheet/sheet.h"
#include "tests/support/frame_fixtures.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_sheet OUT.pdf\n");
        return 2;
    }
    stavora::SheetTexts texts;
    texts.fileName = QStringLiteral("worked-example.stavora");
    texts.title = QStringLiteral("Column C3, storey 2");
    texts.note = QStringLiteral("The worked example of the manual.");
    QString error;
    if (!stavora::writeSheetPdf(stavora::fixtures::workedExampleFrame(), texts,
                                QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
