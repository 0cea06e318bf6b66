#pragma once

#include "ui/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace stavora::testing {

// What a modal message box showed before the driver dismissed it.
struct MessageSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Drives a shown Form1 through real mouse and keyboard events, found by control name.
class WindowDriver {
public:
    WindowDriver()
    {
        m_window.show();
        activate();
    }

    void activate()
    {
        QApplication::setActiveWindow(&m_window);
        if (!QTest::qWaitForWindowActive(&m_window))
            ADD_FAILURE() << "the main window did not become active";
    }

    Form1& window() { return m_window; }

    template <typename T = QWidget>
    T* get(const char* name)
    {
        auto* widget = m_window.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            ADD_FAILURE() << "no control " << name;
        return widget;
    }

    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    QString text(const char* name) { return edit(name)->text(); }
    bool enabled(const char* name) { return get(name)->isEnabled(); }
    // Shown as the window would draw it, whatever the window itself is doing.
    bool shown(const char* name) { return !get(name)->isHidden(); }
    bool selected(const char* name) { return get<QAbstractButton>(name)->isChecked(); }

    // A left click near the button's indicator, where a user would click.
    void click(const char* name)
    {
        auto* button = get<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Clicks into the field, selects whatever is there and types over it.
    void type(const char* name, const QString& text)
    {
        QLineEdit* field = edit(name);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Clicks a command and answers a message box that it opens with OK; returns what it said.
    std::optional<MessageSeen> clickAndDismiss(const char* name)
    {
        std::optional<MessageSeen> seen;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = MessageSeen{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        poll.start();
        click(name);
        poll.stop();
        if (seen)
            activate(); // the offscreen platform does not hand activation back by itself
        return seen;
    }

    std::optional<MessageSeen> calculate() { return clickAndDismiss("Command1"); }

private:
    Form1 m_window;
};

} // namespace stavora::testing
