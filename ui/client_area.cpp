#include "ui/client_area.h"

#include <QApplication>
#include <QScrollBar>

namespace stavora {
namespace {

// Room kept around a control scrolled into view, in pixels.
constexpr int focusMargin = 8;

} // namespace

ClientArea::ClientArea(QWidget* content, QWidget* window) : QScrollArea(window)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window's own button face shows through, wherever the content does not reach.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { showFocused(now); });
}

bool ClientArea::focusNextPrevChild(bool next)
{
    // Not QScrollArea's own bringing into view, which leaves no margin: showFocused does it.
    return QWidget::focusNextPrevChild(next);
}

void ClientArea::showFocused(QWidget* focused)
{
    if (focused && widget()->isAncestorOf(focused))
        ensureWidgetVisible(focused, focusMargin, focusMargin);
}

} // namespace stavora
