#pragma once

#include "frame/frame.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>

class QPainter;

// The calculation sheet of frames, a page a frame, for the printer and as PDF: one renderer for
// both. A frame's document texts (title, note, project, job, member, designed and checked by,
// revision) fill its page's title block.
namespace stavora {

// The date a sheet is made: SOURCE_DATE_EPOCH's when it is set, so that a build or a test makes
// the same bytes twice; else now.
QDateTime sheetDate();

// Where a page's frame came from, and when the sheet was made.
struct SheetTexts {
    QString fileName; // the frame file or the CSV file; empty for a window's frame of none
    qint64 line = 0;  // a CSV file's row; 0 for a frame file
    QDateTime made = sheetDate();
};

// One page of a sheet: a frame and where it came from.
struct SheetPage {
    Frame frame;
    SheetTexts texts;
};

// Letter where the locale measures in US units, A4 everywhere else.
QPageSize sheetPageSize(const QLocale& locale);

// The paper of the user's locale settings (LC_PAPER): Letter where it is Letter, else A4.
QPageSize sheetPageSize();

// What the sheet is drawn in and the system lacks, as a sentence naming each font family with
// the Debian package that has it; empty when all are installed. No sheet is drawn without them.
QString missingSheetFonts();

// Draws the page of the frame into `page` (painter coordinates on a device whose logical DPI
// is its resolution, as QPrinter and QPdfWriter have), as page `number` of `count`. Runs the
// calculation first; when it rejects the frame nothing is drawn and `error` says why.
bool paintSheet(QPainter& painter, const QRectF& page, const Frame& frame, const SheetTexts& texts,
                int number, int count, QString* error);

// The sheet as the bytes of a PDF of the given paper, a page a frame, with its information
// (title, author, subject, keywords, date) and the same bytes for the same pages and date.
std::optional<QByteArray> sheetPdf(std::span<const SheetPage> pages, const QPageSize& paper,
                                   QString* error);
std::optional<QByteArray> sheetPdf(const Frame& frame, const SheetTexts& texts,
                                   const QPageSize& paper, QString* error);

// Writes the sheet on the locale's paper to `path`. A file there is replaced only by a whole new
// one, and only when it is a PDF; it stays as it was on any failure.
bool writeSheetPdf(std::span<const SheetPage> pages, const QString& path, QString* error);
bool writeSheetPdf(const Frame& frame, const SheetTexts& texts, const QString& path,
                   QString* error);

} // namespace stavora
