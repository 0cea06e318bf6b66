#pragma once

#include "tests/support/waiting.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace stavora::fixtures {

// The output of a tool from a Debian package on a file; fails the test when the tool is
// missing or fails.
inline QString toolOutput(const char* tool, const char* package, const QStringList& arguments)
{
    if (QString::fromUtf8(tool).isEmpty()) {
        ADD_FAILURE() << package << " is not installed (see tools/debian-packages.txt)";
        return {};
    }
    QProcess process;
    process.start(QString::fromUtf8(tool), arguments);
    EXPECT_TRUE(process.waitForFinished(hangLimitMs)) << tool;
    EXPECT_EQ(process.exitCode(), 0)
        << tool << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The output of a poppler tool (Debian poppler-utils) on a file.
inline QString popplerOutput(const char* tool, const QStringList& arguments)
{
    return toolOutput(tool, "poppler-utils", arguments);
}

// A word as pdftotext -bbox places it on its page, in points from the top-left corner.
struct PdfWord {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    int page = 0; // from 1
};

// Every word of a PDF with its box, page by page in poppler's reading order.
inline std::vector<PdfWord> pdfWords(const char* pdftotext, const QString& path)
{
    const QString html =
        popplerOutput(pdftotext, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({text, match.captured(1).toDouble(), match.captured(2).toDouble(),
                         match.captured(3).toDouble(), match.captured(4).toDouble(), page});
    }
    return words;
}

// The words that follow `word` on its line, left to right: their boxes overlap its height and
// begin right of it.
inline std::vector<PdfWord> wordsRightOf(const std::vector<PdfWord>& words, const PdfWord& word)
{
    std::vector<PdfWord> found;
    const double middle = (word.top + word.bottom) / 2;
    for (const PdfWord& other : words) {
        if (other.page == word.page && other.left >= word.right && other.top < middle &&
            other.bottom > middle)
            found.push_back(other);
    }
    std::sort(found.begin(), found.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    return found;
}

// The words of the line under `word`: their tops below its middle and within `depth` points of
// its bottom, their left edges from 2 points left of its left edge to `width` points right.
inline std::vector<PdfWord> wordsUnder(const std::vector<PdfWord>& words, const PdfWord& word,
                                       double depth = 12, double width = 160)
{
    std::vector<PdfWord> found;
    for (const PdfWord& other : words) {
        if (other.page == word.page && other.top > (word.top + word.bottom) / 2 &&
            other.top <= word.bottom + depth && other.left >= word.left - 2 &&
            other.left <= word.left + width)
            found.push_back(other);
    }
    if (found.empty())
        return found;
    // Only the nearest line, left to right.
    const double top =
        std::min_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a.top < b.top;
        })->top;
    std::erase_if(found, [top](const PdfWord& other) { return other.top > top + 1; });
    std::sort(found.begin(), found.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    return found;
}

} // namespace stavora::fixtures
