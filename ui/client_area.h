#pragma once

#include <QScrollArea>

namespace stavora {

// The window's client area: its content at the specified size, cut off at the window's edges
// like any client area; scrolling, with scroll bars and the focused control brought into view,
// only while set to scroll because the window's screen is too small for it.
class ClientArea : public QScrollArea {
public:
    ClientArea(QSize contentSize, QWidget* window);

    QWidget* content() const { return widget(); }
    bool scrolling() const { return m_scrolling; }
    void setScrolling(bool scrolling);

protected:
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showFocused(QWidget* focused);

    bool m_scrolling = false;
};

} // namespace stavora
