// The module that Qt's print support works in: the print dialog and the printer it sets up. It
// uses nothing of the program but the types of its header.
#include "ui/sheet_printing.h"

#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace stavora {
namespace {

PrintOutcome print(const SheetPrintJob& job, QString* pdfFile)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(job.pageSize);
    // The sheet keeps its own margins, as on the PDF page.
    printer.setFullPage(true);
    printer.setDocName(job.documentName);
    printer.setCreator(job.creator);
    QPrintDialog dialog(&printer, job.parent);
    dialog.setWindowTitle(job.dialogTitle);
    dialog.setMinMax(1, 1);
    // Printed to a file, the sheet goes where the job says; the printer the dialog offers first
    // stays its own choice.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file && !job.fileBeside.isEmpty())
        file->setText(job.fileBeside);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        *pdfFile = printer.outputFileName();
        return PrintOutcome::ToPdfFile;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::NotStarted;
    const bool painted = job.paint(painter, QRectF(0, 0, printer.width(), printer.height()));
    if (!painted)
        printer.abort();
    const bool ended = painter.end();
    if (!painted)
        return PrintOutcome::NotPainted;
    return ended && printer.printerState() != QPrinter::Error ? PrintOutcome::Printed
                                                              : PrintOutcome::PrinterError;
}

} // namespace
} // namespace stavora

const stavora::SheetPrinting* stavoraSheetPrinting()
{
    static constexpr stavora::SheetPrinting printing{stavora::print};
    return &printing;
}
