#pragma once

#include <QLineEdit>

namespace stavora {

// A flat single-line text box: one-pixel border, its own fill in every state (a disabled box
// greys its text but keeps its colour), optionally selecting all of its text on focus.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    FieldEdit(const QColor& fill, bool selectAllOnFocus, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selectAllOnFocus;
    bool m_selectAfterPress = false; // focus came by mouse: the press would drop the selection
};

} // namespace stavora
