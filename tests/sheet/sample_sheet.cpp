// Writes a sheet for a look by eye (not a test):
//   sample_sheet OUT.pdf [worked | foot | combined | longest]
#include "sheet/sheet.h"
#include "tests/support/frame_fixtures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: sample_sheet OUT.pdf [worked | foot | combined | longest]\n");
        return 2;
    }
    const char* which = argc == 3 ? argv[2] : "worked";
    stavora::Frame frame = stavora::fixtures::workedExampleFrame();
    stavora::SheetTexts texts;
    texts.fileName = QStringLiteral("worked-example.stavora");
    texts.title = QStringLiteral("Column C3, storey 2");
    texts.note = QStringLiteral("The worked example, typed as in the window.");
    if (std::strcmp(which, "foot") == 0) {
        frame = stavora::fixtures::afterChoosing(frame, stavora::BaseCondition::Simple);
        frame.farEnds[2] = stavora::FarEndCondition::Continuous;
        frame.text("jointA.rightBeam.length") = QStringLiteral("6OO");
        frame.text("jointA.rightBeam.inertia") = QStringLiteral("12000cm4");
    } else if (std::strcmp(which, "combined") == 0) {
        frame = stavora::fixtures::afterChoosing(frame, stavora::ConnectionCondition::Combined);
        frame.jointCalculation = false;
    } else if (std::strcmp(which, "longest") == 0) {
        for (QString& text : frame.texts)
            text = (text.isEmpty() ? QStringLiteral("1") : text).leftJustified(32767, u'x');
        texts.fileName = QString(32767, u'f');
        texts.title = QString(32767, u't');
        texts.note = QString(32767, u'n');
    }
    QString error;
    if (!stavora::writeSheetPdf(frame, texts, QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
