#include "ui/client_area.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace stavora {
namespace {

// Room kept around a control scrolled into view, in pixels.
constexpr int focusMargin = 8;

} // namespace

ClientArea::ClientArea(QSize contentSize, QWidget* window) : QScrollArea(window)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window's own button face shows through, wherever the content does not reach.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget();
    content->resize(contentSize);
    setWidget(content);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setFocusPolicy(Qt::NoFocus);
    setScrolling(false);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { showFocused(now); });
}

void ClientArea::setScrolling(bool scrolling)
{
    m_scrolling = scrolling;
    const Qt::ScrollBarPolicy policy = scrolling ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    if (!scrolling) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
}

bool ClientArea::focusNextPrevChild(bool next)
{
    // The focus handler brings the control into view, and only while scrolling.
    return QWidget::focusNextPrevChild(next);
}

void ClientArea::wheelEvent(QWheelEvent* event)
{
    if (m_scrolling)
        QScrollArea::wheelEvent(event);
    else
        event->ignore();
}

void ClientArea::showFocused(QWidget* focused)
{
    if (m_scrolling && focused && content()->isAncestorOf(focused))
        ensureWidgetVisible(focused, focusMargin, focusMargin);
}

} // namespace stavora
