#include "ui/field_edit.h"

#include <QFocusEvent>
#include <QPainter>

#include <limits>

namespace stavora {

FieldEdit::FieldEdit(const QColor& fill, bool selectAllOnFocus, QWidget* parent)
    : QLineEdit(parent), m_selectAllOnFocus(selectAllOnFocus)
{
    setFrame(false);
    setMaxLength(std::numeric_limits<int>::max()); // a field takes any text, however long
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextMargins(2, 0, 1, 0);
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, fill);
        colours.setColor(group, QPalette::Window, fill);
    }
    setPalette(colours);
    setAutoFillBackground(true);
}

void FieldEdit::focusInEvent(QFocusEvent* event)
{
    // QLineEdit selects everything when the focus comes by Tab; only the input fields may.
    const int cursor = cursorPosition();
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    if (!m_selectAllOnFocus) {
        if (!hadSelection && hasSelectedText())
            setCursorPosition(cursor);
        return;
    }
    // Coming back from another window or from the field's own context menu is no move of the
    // focus: the user's selection and cursor stay.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    selectAll();
    m_selectAfterPress = event->reason() == Qt::MouseFocusReason;
}

void FieldEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectAfterPress) {
        m_selectAfterPress = false;
        selectAll();
    }
}

void FieldEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace stavora
