#pragma once

#include <QScrollArea>

namespace stavora {

// The window's client area where its screen is too small for it: the content at the specified
// size, with scroll bars, and the focused control brought into view.
class ClientArea : public QScrollArea {
public:
    ClientArea(QWidget* content, QWidget* window);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void showFocused(QWidget* focused);
};

} // namespace stavora
