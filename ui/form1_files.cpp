// Frames as files in the window: the commands, their shortcuts and background menu, opening
// through the controls' own handlers, saving, dropping a file, and asking before changes are
// lost; the file dialogs, the sheet's included.
#include "form/option_groups.h"
#include "frame/frame_file.h"
#include "frame/native_file.h"
#include "frame/reading_notes.h"
#include "frame/version.h"
#include "ui/form1.h"
#include "ui/window_style.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include <array>
#include <string_view>

namespace stavora {
namespace {

// A command of the window's background menu, with the shortcut that runs it anywhere in the
// window; run returns whether the command did what was asked.
struct WindowCommand {
    const char* name; // the action's objectName
    const char* caption;
    QKeyCombination shortcut;
    bool (Form1::*run)();
};

// What each file dialog of the window asks for, in the order of Form1::FileDialog.
struct FileDialogKind {
    const char* title;
    const char* filter; // %1 stands for the suffix
    std::string_view suffix;
};
constexpr auto fileDialogKinds = std::to_array<FileDialogKind>({
    {QT_TRANSLATE_NOOP("stavora::Form1", "Open Frame File"),
     QT_TRANSLATE_NOOP("stavora::Form1", "Stavora frame files (*.%1)"), frameFileSuffix},
    {QT_TRANSLATE_NOOP("stavora::Form1", "Save Frame File As"),
     QT_TRANSLATE_NOOP("stavora::Form1", "Stavora frame files (*.%1)"), frameFileSuffix},
    {QT_TRANSLATE_NOOP("stavora::Form1", "Export Sheet as PDF"),
     QT_TRANSLATE_NOOP("stavora::Form1", "PDF documents (*.%1)"), "pdf"},
});

// Texts are applied in the order of their keys: a mirror's own text must outlast the mirroring.
constexpr std::size_t rowOfKey(std::string_view key)
{
    for (std::size_t i = 0; i < frameKeys.size(); ++i) {
        if (frameKeys[i].key == key)
            return i;
    }
    return frameKeys.size();
}
static_assert(rowOfKey(mirroredAxialRatioKey) < rowOfKey(mirrorAxialRatioKey));

// The one local frame file a drag carries; empty for anything else.
QString frameFileIn(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const bool frameFile =
        QFileInfo(path).suffix().compare(toQString(frameFileSuffix), Qt::CaseInsensitive) == 0;
    return frameFile ? path : QString();
}

} // namespace

void Form1::createFileCommands()
{
    static constexpr auto commands = std::to_array<WindowCommand>({
        {"actionOpen", QT_TR_NOOP("&Open..."), Qt::CTRL | Qt::Key_O, &Form1::openWithDialog},
        {"actionSave", QT_TR_NOOP("&Save"), Qt::CTRL | Qt::Key_S, &Form1::save},
        {"actionSaveAs", QT_TR_NOOP("Save &As..."), Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         &Form1::saveAs},
        {"actionSheetDetails", QT_TR_NOOP("Sheet &details..."), Qt::CTRL | Qt::SHIFT | Qt::Key_D,
         &Form1::editSheetDetails},
        {"actionPrint", QT_TR_NOOP("&Print..."), Qt::CTRL | Qt::Key_P, &Form1::printSheet},
        // A focused line edit takes Ctrl+E for itself on X11.
        {"actionExportSheet", QT_TR_NOOP("&Export sheet as PDF..."),
         Qt::CTRL | Qt::SHIFT | Qt::Key_E, &Form1::exportSheet},
    });
    for (const WindowCommand& command : commands) {
        auto* action = new QAction(tr(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setShortcut(QKeySequence(command.shortcut));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, run = command.run] { (this->*run)(); });
        addAction(action);
    }
    setAcceptDrops(true);
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const layout::ControlKind kind = layout::controls[i].kind;
        if (kind == layout::ControlKind::TextBox) {
            m_controls[i]->installEventFilter(this);
            connect(static_cast<QLineEdit*>(m_controls[i]), &QLineEdit::textChanged, this,
                    &Form1::updateTitle);
        } else if (kind == layout::ControlKind::Option || kind == layout::ControlKind::CheckBox) {
            connect(static_cast<QAbstractButton*>(m_controls[i]), &QAbstractButton::toggled, this,
                    &Form1::updateTitle);
        }
    }
}

void Form1::updateTitle()
{
    const QString program = toQString(programName);
    if (m_filePath.isEmpty()) {
        setWindowTitle(program);
        return;
    }
    const QString name = QFileInfo(m_filePath).fileName();
    setWindowTitle((hasUnsavedChanges() ? name + u'*' : name) + QStringLiteral(" - ") + program);
}

void Form1::contextMenuEvent(QContextMenuEvent* event)
{
    // A field has its own editing menu; a disabled one has none, and it gets none of ours.
    for (QWidget* under = childAt(event->pos()); under && under != this;
         under = under->parentWidget()) {
        if (qobject_cast<QLineEdit*>(under))
            return;
    }
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

bool Form1::openFile(const QString& path)
{
    FileError error;
    const std::optional<FrameDocument> document = loadFrameDocument(path, &error);
    if (!document) {
        showFileError(tr("This frame file cannot be opened."), error.message);
        return false;
    }
    applyFrame(document->frame);
    m_filePath = QFileInfo(path).absoluteFilePath();
    m_fileDigest = fileDigest(path);
    // The frame as opened is the frame with the results of its calculation.
    calculateAsClicked();
    m_savedFrame = currentFrame();
    updateTitle();
    showReadingNotes(readingNotes(m_savedFrame));
    return true;
}

void Form1::showReadingNotes(const QStringList& notes)
{
    if (notes.isEmpty())
        return;
    // The first notes; the command line lists every one.
    constexpr qsizetype shown = 12;
    QStringList lines = notes.mid(0, shown);
    if (notes.size() > shown)
        lines << tr("\u2026 and %1 more: stavora --calculate %2 lists every one")
                     .arg(notes.size() - shown)
                     .arg(QFileInfo(m_filePath).fileName());
    showWindowMessage(this,
                      tr("%1 was read with these notes:").arg(QFileInfo(m_filePath).fileName()) +
                          QStringLiteral("\n\n") + lines.join(u'\n'));
}

void Form1::applyFrame(const FramePatch& patch)
{
    restoreNewWindow();
    // Each choice is selected as the program's own code selects a button, enabled or not,
    // and the button's handler runs as after a click.
    for (const FrameKey* key : openingOrder()) {
        if (!patch.gives(*key))
            continue;
        switch (key->kind) {
        case KeyKind::Choice:
            select(buttonOf(*key, patch.choice(*key)));
            break;
        case KeyKind::CheckBox: {
            auto* box = static_cast<QAbstractButton*>(control(*key->control));
            if (box->isChecked() != *patch.jointCalculation) {
                box->setChecked(*patch.jointCalculation);
                switchJointCalculation();
            }
            break;
        }
        case KeyKind::Text:
            field(*key->control)->setText(*patch.texts[keySlot(*key)]);
            break;
        case KeyKind::Document:
            m_documents[keySlot(*key)] = *patch.documents[keySlot(*key)];
            break;
        }
    }
    control("Text1")->setFocus(Qt::OtherFocusReason);
}

bool Form1::openWithDialog()
{
    if (!mayDiscardChanges())
        return false;
    const QString path = chooseFile(FileDialog::Open);
    return !path.isEmpty() && openFile(path);
}

bool Form1::save()
{
    return m_filePath.isEmpty() ? saveAs() : saveTo(m_filePath);
}

bool Form1::saveAs()
{
    const QString path = chooseFile(FileDialog::SaveAs);
    return !path.isEmpty() && saveTo(path);
}

bool Form1::saveTo(const QString& path)
{
    // The tied file changed since this window opened or saved it: another window or program
    // wrote it, and replacing it loses that.
    if (QFileInfo(path).absoluteFilePath() == m_filePath && !m_fileDigest.isEmpty()) {
        const QByteArray now = fileDigest(path);
        if (!now.isEmpty() && now != m_fileDigest &&
            showWindowMessage(this,
                              tr("%1 has changed on disk since it was opened or saved here. "
                                 "Replace it with the frame in this window?")
                                  .arg(QFileInfo(path).fileName()),
                              QMessageBox::Save | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Save)
            return false;
    }
    const Frame frame = currentFrame();
    FileError error;
    if (!saveFrameDocument(path, writeFrameDocument(frame), &error)) {
        showFileError(tr("The frame file was not saved."), error.message);
        return false;
    }
    m_filePath = QFileInfo(path).absoluteFilePath();
    m_fileDigest = fileDigest(path);
    m_savedFrame = frame;
    updateTitle();
    return true;
}

QString Form1::chooseFile(FileDialog purpose)
{
    const FileDialogKind& kind = fileDialogKinds[static_cast<std::size_t>(purpose)];
    const bool opening = purpose == FileDialog::Open;
    const QString suffix = toQString(kind.suffix);
    QFileDialog dialog(this, tr(kind.title));
    dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters({tr(kind.filter).arg(suffix), tr("All files (*)")});
    if (!opening)
        dialog.setDefaultSuffix(suffix);
    // Tied to a frame file, the dialog suggests that file, or the sheet beside it under its name.
    if (!m_filePath.isEmpty())
        dialog.selectFile(kind.suffix == frameFileSuffix ? m_filePath : sheetFileBeside());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool Form1::hasUnsavedChanges() const
{
    return !m_filePath.isEmpty() && currentFrame() != m_savedFrame;
}

bool Form1::mayDiscardChanges()
{
    if (!hasUnsavedChanges())
        return true;
    switch (showWindowMessage(this,
                              tr("The frame has changed since it was opened or saved. Save the "
                                 "changes to %1?")
                                  .arg(QFileInfo(m_filePath).fileName()),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                              QMessageBox::Save)) {
    case QMessageBox::Save:
        return saveTo(m_filePath);
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void Form1::showFileError(const QString& what, const QString& why)
{
    showWindowMessage(this, what + QStringLiteral("\n\n") + why);
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (mayDiscardChanges())
        event->accept();
    else
        event->ignore();
}

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!frameFileIn(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    const QString path = frameFileIn(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over, so that no question or message holds up the drag's source.
    QTimer::singleShot(0, this, [this, path] {
        if (mayDiscardChanges())
            openFile(path);
    });
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!frameFileIn(drop->mimeData()).isEmpty()) {
            if (type == QEvent::Drop)
                dropEvent(drop);
            else
                drop->acceptProposedAction();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stavora
