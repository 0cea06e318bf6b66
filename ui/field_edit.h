#pragma once

#include "form/form1_layout.h"
#include "frame/frame.h"

#include <QLineEdit>

namespace stavora {

// A flat single-line text box: one-pixel border, its own fill in every state (a disabled box
// greys its text but keeps its colour), optionally selecting all of its text on focus. A fixed
// fill (yellow, white) keeps black text, greyed when disabled, under every palette; the system's
// window colour follows the palette with its text colour, greyed readably.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    // Qt's own default for a line edit: a longer paste is cut, keeping whole characters, and
    // no number needs more.
    static constexpr int maxTextLength = static_cast<int>(maxFieldTextLength);

    FieldEdit(layout::Colour fill, bool selectAllOnFocus, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followPalette();

    bool m_fixedFill;
    bool m_selectAllOnFocus;
    bool m_selectAfterPress = false; // focus came by mouse: the press would drop the selection
};

// Keeps a line edit's cut at its maximum length to whole characters, as a FieldEdit does.
void keepWholeCharacters(QLineEdit* edit);

} // namespace stavora
