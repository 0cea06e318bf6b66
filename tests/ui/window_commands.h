#pragma once

// The window's commands as a test runs them: the modal dialogs they open answered, the
// background menu read, and the files and result fields they leave.

#include "frame/text_calculation.h"
#include "tests/support/frame_fixtures.h"
#include "tests/ui/window_driver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace stavora::testing {

// ---------------------------------------------------------------------------------------------
// Files and results

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

// The texts of the fields Calculate writes.
inline QStringList resultTexts(WindowDriver& driver)
{
    QStringList texts;
    for (const ResultKey& key : resultKeys)
        texts << driver.text(std::string(key.field.name()).c_str());
    return texts;
}

inline const QStringList noResults = QStringList(resultKeyCount, QString());

// What the result fields of a new window show after a Calculate of the frame: its results, or
// nothing where the input check rejects it.
inline QStringList resultTextsOfCalculating(const Frame& frame)
{
    QStringList texts = noResults;
    const FrameOutcome outcome = calculate(frame);
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        if (outcome.accepted() && outcome.results[i])
            texts[static_cast<qsizetype>(i)] = *outcome.results[i];
    }
    return texts;
}

// The texts Calculate writes for the worked example, in the order of resultTexts.
inline QStringList workedExampleResultTexts()
{
    QStringList texts;
    for (const auto& [key, value] : fixtures::workedExampleResults)
        texts << toQString(value);
    return texts;
}

// ---------------------------------------------------------------------------------------------
// Answering the dialogs a command opens

// What the user does with one modal dialog; it must close the dialog.
using Answer = std::function<void(QWidget*)>;

// What the modal dialogs that an action opened said, in order.
struct Dialogs {
    QStringList kinds; // "file", "message", or the dialog's class name
    QStringList texts; // a message box's text; another dialog's title
};

// Runs the action in the driver's window and answers each modal dialog it opens with the
// next answer; a dialog beyond the answers is rejected, so that no test waits for ever. An
// answer runs on its own turn of the event loop, so a dialog that it opens in turn (a file
// dialog's question before replacing a file) is answered as well.
inline Dialogs answering(WindowDriver& driver, std::vector<Answer> answers,
                         const std::function<void()>& action)
{
    Dialogs seen;
    std::size_t next = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.kinds << QStringLiteral("message");
            seen.texts << box->text();
        } else {
            seen.kinds << (qobject_cast<QFileDialog*>(modal) ? QStringLiteral("file")
                                                             : modal->metaObject()->className());
            seen.texts << modal->windowTitle();
        }
        Answer answer = next < answers.size() ? answers[next++] : [](QWidget* dialog) {
            if (auto* shown = qobject_cast<QDialog*>(dialog))
                shown->reject();
        };
        QTimer::singleShot(0, modal, [answer, modal] { answer(modal); });
    });
    poll.start();
    action();
    poll.stop();
    if (!seen.kinds.isEmpty() && driver.window().isVisible())
        driver.activate(); // the offscreen platform does not hand activation back by itself
    return seen;
}

inline Answer chooseFile(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected a file dialog";
            return static_cast<QDialog*>(modal)->reject();
        }
        // The dialog names a file in a folder that does not exist from the nearest that does.
        QString folder = QFileInfo(path).absolutePath();
        while (!QFileInfo(folder).isDir())
            folder = QFileInfo(folder).absolutePath();
        dialog->setDirectory(folder);
        // The dialog leaves its name field alone while the field has the focus.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(path);
        EXPECT_TRUE(dialog->selectedFiles().constFirst().startsWith(path));
        static_cast<QDialog*>(dialog)->accept();
    };
}

inline Answer cancelDialog()
{
    return [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
}

inline Answer pressButton(QMessageBox::StandardButton button)
{
    return [button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->button(button)) {
            ADD_FAILURE() << "expected a message box with the button " << button;
            return static_cast<QDialog*>(modal)->reject();
        }
        box->button(button)->click();
    };
}

// ---------------------------------------------------------------------------------------------
// The background menu

struct MenuSeen {
    QStringList entries; // caption and shortcut of each action
    bool shown = false;
};

// Right-clicks the control, reads the menu that opens and picks the entry given (or none).
inline MenuSeen rightClick(QWidget* target, const QString& pick = {})
{
    MenuSeen seen;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || seen.shown)
            return;
        seen.shown = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen.entries << action->text() + u'\t' + action->shortcut().toString();
            if (!pick.isEmpty() && action->text() == pick)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    poll.start();
    const QPoint at(target->width() / 2, target->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    QCoreApplication::processEvents(); // a menu that pops up without waiting for the user
    poll.stop();
    return seen;
}

} // namespace stavora::testing
