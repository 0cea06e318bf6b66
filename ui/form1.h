#pragma once

#include "engine/records.h"
#include "form/control_name.h"
#include "frame/frame.h"

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace stavora {

class ClientArea;
class Form2;
struct CopyStep;
struct SheetTexts;
namespace options {
struct ConnectionConditionOption;
}

// The main window: every input and result field, the option frames, the frame diagram and
// the four commands, frames as files and the calculation sheet. The frame lives in the
// controls alone; besides them the window keeps only the file it is tied to, handlers keep
// nothing between runs.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Click of "Calculate...": read, check, compute, write the results and K.
    void runCalculation();

    // The texts, choices and check box the window holds now.
    Frame currentFrame() const;

    // Returns the window to a new window's state, applies the frame file as the user's clicks
    // would and calculates as a click on "Calculate..." does; the window is then tied to the
    // file. A file that cannot be opened is explained in a message box and leaves the window as
    // it was.
    bool openFile(const QString& path);

    // Whether the window's screen is too small for the client area, which then scrolls.
    bool scrollsClientArea() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Takes a frame file dragged onto a field, which would otherwise insert its name.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Names = std::initializer_list<ControlName>;

    // A client area of the specified size where the screen has room for it, a scrolling one of
    // the room there is elsewhere; gives the window manager's frame, as it was asked.
    QMargins fitOnItsScreen();
    void createControls();
    // The control at a row of the layout table as a new window shows it.
    void showAsAtStart(std::size_t control);
    // Every text, selection, enabled state and symbol as in a new window.
    void restoreNewWindow();
    void createFileCommands();
    void connectHandlers();
    void applyTabOrder();
    // Runs handler whenever the option button becomes selected, by the user or by code.
    void onSelected(ControlName option, std::function<void()> handler);

    void showFarEnd(ControlName fixedImage, ControlName simpleImage, FarEndCondition condition);
    void selectColumnFoot(BaseCondition foot);
    void selectConnection(const options::ConnectionConditionOption& option);
    // The steps the foot and variant handlers share, over the frame keys that a choice takes
    // away, sets to "0" or resets.
    void resetChoices(Choices choice, ChoiceGroup group, bool enableFrames);
    void clearTexts(Choices choice);
    void copyAllSame();
    void copySideSame();
    void copyMembers(std::span<const CopyStep> steps);
    void mirrorAxialRatio();
    void switchJointCalculation();
    void showAbout();
    void showInputError();
    // The Calculate command as a click runs it; false when the input check rejected the frame
    // (its message has been shown).
    bool calculateAsClicked();

    // Each returns whether it did what was asked (the user may cancel, a file may fail).
    bool openWithDialog();
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // The frame's parts in the fixed order of opening, through the handlers of the controls.
    void applyFrame(const FramePatch& patch);
    enum class FileDialog { Open, SaveAs, ExportSheet };
    QString chooseFile(FileDialog purpose);
    bool hasUnsavedChanges() const;
    // Asks Save, Discard or Cancel when the frame of a file has changed; true when the window
    // may go on to drop what it holds.
    bool mayDiscardChanges();
    void showFileError(const QString& what, const QString& why);
    // What reading the file noted, in one message box; nothing when there is nothing to say.
    void showReadingNotes(const QStringList& notes);
    // "Stavora" until the window is tied to a file, then the file's name, starred while the
    // frame differs from it.
    void updateTitle();

    // Calculate, then the sheet of what the window shows, to the printer the user picks or to
    // a PDF file; each returns whether the sheet was made.
    bool editSheetDetails();
    // The sheet's PDF beside the tied frame file, under its name; empty when untied.
    QString sheetFileBeside() const;
    bool printSheet();
    bool exportSheet();
    // The file's name, title and note, as the sheet shows them.
    SheetTexts sheetTexts() const;

    QWidget* control(ControlName name) const;
    QLineEdit* field(ControlName name) const;
    QRadioButton* optionButton(ControlName name) const;
    bool isSelected(ControlName option) const;
    // Selecting an already selected button changes nothing and runs no handler.
    void select(ControlName option);
    void setControlsEnabled(Names names, bool enabled);
    void setControlsEnabled(std::span<const ControlName> names, bool enabled);
    void setControlsShown(Names names, bool shown);

    // The controls' parent at the specified size; inside m_client only where it scrolls.
    QWidget* m_content = nullptr;
    ClientArea* m_client = nullptr;
    std::vector<QWidget*> m_controls; // in the order of the layout table
    QPointer<Form2> m_about;

    // The file the window is tied to (none until a frame is opened or saved), the frame as it
    // was opened or saved there, and the document's texts (a title, a note) that no control
    // shows, kept for the next save.
    QString m_filePath;
    Frame m_savedFrame;
    QByteArray m_fileDigest; // of the tied file as it was opened or last saved
    std::array<QString, documentKeyCount> m_documents;
};

} // namespace stavora
