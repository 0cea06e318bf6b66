#pragma once

#include "frame/frame.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

// The one-page calculation sheet of a frame, for the printer and as PDF: one renderer for both.
namespace stavora {

// What the sheet shows besides the frame: the frame file's name (empty when there is none), its
// title and note texts, and when the sheet was made.
struct SheetTexts {
    QString fileName;
    QString title;
    QString note;
    QDateTime made = QDateTime::currentDateTime();
};

// Letter where the locale measures in US units, A4 everywhere else.
QPageSize sheetPageSize(const QLocale& locale);

// The paper of the user's locale settings (LC_PAPER): Letter where it is Letter, else A4.
QPageSize sheetPageSize();

// Draws the sheet of the frame into `page` (painter coordinates on a device whose logical DPI
// is its resolution, as QPrinter and QPdfWriter have). Runs the calculation first; when it
// rejects the frame nothing is drawn and `error` says why.
bool paintSheet(QPainter& painter, const QRectF& page, const Frame& frame, const SheetTexts& texts,
                QString* error);

// The sheet as the bytes of a one-page PDF of the given paper.
std::optional<QByteArray> sheetPdf(const Frame& frame, const SheetTexts& texts,
                                   const QPageSize& paper, QString* error);

// Writes the sheet on the locale's paper to `path`; an existing file there is replaced only
// once the new one is complete, and stays as it was on any failure.
bool writeSheetPdf(const Frame& frame, const SheetTexts& texts, const QString& path,
                   QString* error);

} // namespace stavora
