#pragma once

#include <QMargins>

class QWidget;

namespace stavora {

// The frame, in device-independent pixels, that the window manager puts around this top-level
// window, asked of an X11 manager before the window is first shown; elsewhere, or under a
// manager that does not tell, the frame the platform knows. Creates the platform window.
QMargins windowManagerFrame(QWidget* window);

// Sends the server the first questions of windowManagerFrame now, so that their answers have
// come by the time it asks; does nothing off X11.
void askWindowManagerAhead();

// Tells window managers that read the Motif hints that the window may be moved, resized,
// minimised and closed but not maximised, with a sizable border, a title bar, a window menu and
// a minimise button; does nothing off X11. Call after the platform window exists.
void withholdMaximise(QWidget* window);

} // namespace stavora
