// The calculation sheet from the window: printed on the printer the user picks, or exported as
// PDF; both calculate first, as a click on Calculate does, so the sheet shows what the window
// shows.
#include "frame/version.h"
#include "sheet/sheet.h"
#include "ui/form1.h"
#include "ui/sheet_details.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace stavora {

QString Form1::sheetFileBeside() const
{
    if (m_filePath.isEmpty())
        return {};
    const QFileInfo frameFile(m_filePath);
    return frameFile.dir().filePath(frameFile.completeBaseName() + QStringLiteral(".pdf"));
}

SheetTexts Form1::sheetTexts() const
{
    SheetTexts texts;
    if (!m_filePath.isEmpty())
        texts.fileName = QFileInfo(m_filePath).fileName();
    return texts;
}

bool Form1::editSheetDetails()
{
    SheetDetails dialog(m_documents, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_documents = dialog.texts();
    updateTitle();
    return true;
}

bool Form1::printSheet()
{
    if (!calculateAsClicked())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(sheetPageSize());
    // The sheet keeps its own margins, as on the PDF page.
    printer.setFullPage(true);
    const SheetTexts texts = sheetTexts();
    printer.setDocName(texts.fileName.isEmpty() ? tr("Calculation sheet") : texts.fileName);
    printer.setCreator(toQString(programName) + u' ' + toQString(programVersion));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Sheet"));
    dialog.setMinMax(1, 1);
    // Printed to a file, the sheet goes beside the frame file, as an exported one does; the
    // printer the dialog offers first stays its own choice.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file && !m_filePath.isEmpty())
        file->setText(sheetFileBeside());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return printSheetOn(printer);
}

bool Form1::printSheetOn(QPrinter& printer)
{
    const QString failed = tr("The sheet was not printed.");
    QPainter painter;
    if (!painter.begin(&printer)) {
        showFileError(failed, tr("The printer could not be started."));
        return false;
    }
    QString error;
    const QRectF page(0, 0, printer.width(), printer.height());
    const bool painted = paintSheet(painter, page, currentFrame(), sheetTexts(), 1, 1, &error);
    if (!painted)
        printer.abort();
    const bool ended = painter.end();
    if (!painted || !ended || printer.printerState() == QPrinter::Error) {
        showFileError(failed, painted ? tr("The printer reported an error.") : error);
        return false;
    }
    return true;
}

bool Form1::exportSheet()
{
    if (!calculateAsClicked())
        return false;
    const QString path = chooseFile(FileDialog::ExportSheet);
    if (path.isEmpty())
        return false;
    QString error;
    if (!writeSheetPdf(currentFrame(), sheetTexts(), path, &error)) {
        showFileError(tr("The sheet was not exported."), error);
        return false;
    }
    return true;
}

} // namespace stavora
