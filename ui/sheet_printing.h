#pragma once

#include <QPageSize>
#include <QString>

#include <functional>

class QPainter;
class QRectF;
class QWidget;

// Printing the sheet, built as a module of its own that the window loads when the user first
// prints: a window that never prints never loads Qt's print support. A program that links the
// module's code (the tests do) uses it as linked.
namespace stavora {

// What to print and how to offer it.
struct SheetPrintJob {
    QWidget* parent = nullptr;
    QString dialogTitle;
    QPageSize pageSize;
    QString documentName;
    QString creator;
    // The file the dialog offers when printing to a file; empty keeps the dialog's own.
    QString fileBeside;
    // Paints the one page on the printer's painter, `page` in the printer's device pixels;
    // false when it cannot.
    std::function<bool(QPainter& painter, const QRectF& page)> paint;
};

enum class PrintOutcome { Cancelled, Printed, ToPdfFile, NotStarted, NotPainted, PrinterError };

// The module's functions.
struct SheetPrinting {
    // Shows the print dialog for the job, then prints the page on the printer the user chose,
    // the whole paper, at the printer's high resolution. Where the user chose to print to a PDF
    // file, prints nothing and gives ToPdfFile with the file's name in `pdfFile`: the program
    // writes its own PDF there, as it exports one.
    PrintOutcome (*print)(const SheetPrintJob& job, QString* pdfFile);
};

// The module's functions, linked or loaded on first use; null, with `error` saying why, when the
// module cannot be loaded.
const SheetPrinting* sheetPrinting(QString* error);

} // namespace stavora

// The module's entry point, by which the program finds its functions.
extern "C" const stavora::SheetPrinting* stavoraSheetPrinting();
