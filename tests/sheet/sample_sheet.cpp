// Writes sheets for a look by eye (not a test), a page a frame:
//   sample_sheet OUT.pdf [NAME...]   (worked, foot, combined, beyond, cantilever, zeroG, longest;
//                                     all of them when none is named)
#include "sheet/sheet.h"
#include "tests/support/sheet_frames.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: sample_sheet OUT.pdf [NAME...]\n");
        return 2;
    }
    const auto frames = stavora::fixtures::sheetFrames();
    std::vector<stavora::SheetPage> pages;
    for (int i = 2; i < argc; ++i) {
        const auto found = std::find_if(frames.begin(), frames.end(),
                                        [&](const auto& sheet) { return sheet.name == argv[i]; });
        if (found == frames.end()) {
            std::fprintf(stderr, "sample_sheet: no frame named %s\n", argv[i]);
            return 2;
        }
        pages.push_back({found->frame, found->texts});
    }
    if (argc == 2) {
        for (const auto& sheet : frames)
            pages.push_back({sheet.frame, sheet.texts});
    }
    QString error;
    if (!stavora::writeSheetPdf(pages, QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
