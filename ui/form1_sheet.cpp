// The calculation sheet from the window: printed on the printer the user picks, or exported as
// PDF; both calculate first, as a click on Calculate does, so the sheet shows what the window
// shows.
#include "frame/version.h"
#include "sheet/sheet.h"
#include "ui/form1.h"
#include "ui/sheet_details.h"
#include "ui/sheet_printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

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
    const QString failed = tr("The sheet was not printed.");
    QString unloaded;
    const SheetPrinting* printing = sheetPrinting(&unloaded);
    if (!printing) {
        showFileError(failed, tr("The print module could not be loaded: %1").arg(unloaded));
        return false;
    }
    const SheetTexts texts = sheetTexts();
    const Frame frame = currentFrame();
    QString error;
    SheetPrintJob job;
    job.parent = this;
    job.dialogTitle = tr("Print Sheet");
    job.pageSize = sheetPageSize();
    job.documentName = texts.fileName.isEmpty() ? tr("Calculation sheet") : texts.fileName;
    job.creator = toQString(programName) + u' ' + toQString(programVersion);
    // Printed to a file, the sheet goes beside the frame file, as an exported one does.
    job.fileBeside = sheetFileBeside();
    job.paint = [&](QPainter& painter, const QRectF& page) {
        return paintSheet(painter, page, frame, texts, 1, 1, &error);
    };
    QString pdfFile;
    switch (printing->print(job, &pdfFile)) {
    case PrintOutcome::Cancelled:
        return false;
    case PrintOutcome::Printed:
        return true;
    case PrintOutcome::ToPdfFile:
        // The PDF that Export writes, its text readable and its information the sheet's.
        if (!writeSheetPdf(frame, texts, pdfFile, &error)) {
            showFileError(failed, error);
            return false;
        }
        return true;
    case PrintOutcome::NotStarted:
        showFileError(failed, tr("The printer could not be started."));
        return false;
    case PrintOutcome::NotPainted:
        showFileError(failed, error);
        return false;
    case PrintOutcome::PrinterError:
        showFileError(failed, tr("The printer reported an error."));
        return false;
    }
    return false;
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
