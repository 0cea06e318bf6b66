#include "ui/field_edit.h"

#include "ui/window_style.h"

#include <QFocusEvent>
#include <QPainter>
#include <QValidator>

namespace stavora {
namespace {

// Keeps QLineEdit's cut at its limit to whole characters: a longer insertion is cut at the
// limit, which can leave the first half of a surrogate pair just before the cursor; that half
// goes too. Texts set by the program (which leave no undo step) are never touched.
class WholeCharacters : public QValidator {
public:
    explicit WholeCharacters(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& text, int& cursor) const override
    {
        if (m_edit->isUndoAvailable() && text.size() == m_edit->maxLength() && cursor > 0 &&
            text[cursor - 1].isHighSurrogate() &&
            (cursor == text.size() || !text[cursor].isLowSurrogate())) {
            text.remove(cursor - 1, 1);
            --cursor;
        }
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

void keepWholeCharacters(QLineEdit* edit)
{
    edit->setValidator(new WholeCharacters(edit));
}

FieldEdit::FieldEdit(layout::Colour fill, bool selectAllOnFocus, QWidget* parent)
    : QLineEdit(parent), m_fixedFill(!systemRole(fill)), m_selectAllOnFocus(selectAllOnFocus)
{
    setFrame(false);
    // Qt's default already: setting it again would only lay the empty text out anew.
    if (maxLength() != maxTextLength)
        setMaxLength(maxTextLength);
    keepWholeCharacters(this);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextMargins(2, 0, 1, 0);
    if (m_fixedFill) {
        const QColor colour = windowColour(fill);
        QPalette colours = palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setColor(group, QPalette::Base, colour);
            colours.setColor(group, QPalette::Window, colour);
            colours.setColor(group, QPalette::Text, Qt::black);
        }
        colours.setColor(QPalette::Disabled, QPalette::Text, greyText(colour, Qt::black));
        setPalette(colours);
    }
    setAutoFillBackground(true);
    followPalette();
}

void FieldEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

// A field in the system's window colour keeps that colour when disabled and greys its text
// readably for whatever colour the palette has now.
void FieldEdit::followPalette()
{
    if (m_fixedFill)
        return;
    const QColor base = palette().color(QPalette::Active, QPalette::Base);
    const QColor grey = greyText(base, palette().color(QPalette::Active, QPalette::Text));
    if (palette().color(QPalette::Disabled, QPalette::Base) == base &&
        palette().color(QPalette::Disabled, QPalette::Text) == grey)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, base);
    colours.setColor(QPalette::Disabled, QPalette::Text, grey);
    setPalette(colours);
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
