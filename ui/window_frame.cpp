/*
 * Asks an X11 window manager, over xcb, how wide the frame around a window is, and tells it to
 * offer no maximise. windowManagerFrame falls back on what Qt knows when there is no xcb
 * connection; otherwise it reads the frame extents property, and requests and polls for it if it
 * isn't set yet. The atoms are kept in function-local statics; askWindowManagerAhead sends their
 * requests early, so that managerAtoms may find the answers already there.
 */
#include "ui/window_frame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace stavora {
namespace {

// Within this a window manager that announces frame extents has set them on a window not yet
// mapped; one that takes longer is treated as giving none.
constexpr int frameExtentsWaitMs = 3000;

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb replies are allocated with malloc and belong to the caller; for a null reply unique_ptr
// skips the deleter.
template <typename Reply> ReplyPointer<Reply> owned(Reply* reply)
{
    return {reply, &std::free};
}

// The atoms that the questions to the window manager name, interned once, in one round trip.
struct ManagerAtoms {
    xcb_atom_t requestFrameExtents;
    xcb_atom_t frameExtents;
    xcb_atom_t supported;
    xcb_atom_t motifHints;
};

// The order must match the members of ManagerAtoms, which managerAtoms fills by index.
constexpr std::array atomNames{"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED",
                               "_MOTIF_WM_HINTS"};

// The atoms asked of the server, at the latest when their answers are first wanted.
const std::array<xcb_intern_atom_cookie_t, atomNames.size()>&
askedAtoms(xcb_connection_t* connection)
{
    // The requests go out once, on the first call, and nothing waits for their answers here; later
    // calls return the same cookies whatever connection they pass.
    static const auto cookies = [connection] {
        std::array<xcb_intern_atom_cookie_t, atomNames.size()> asked{};
        for (std::size_t i = 0; i < atomNames.size(); ++i)
            asked[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(atomNames[i])),
                                       atomNames[i]);
        xcb_flush(connection);
        return asked;
    }();
    return cookies;
}

const ManagerAtoms& managerAtoms(xcb_connection_t* connection)
{
    // A cookie's reply can be fetched only once, so the atoms are kept in a static. A failed
    // request gives XCB_ATOM_NONE.
    static const ManagerAtoms atoms = [connection] {
        const auto& cookies = askedAtoms(connection);
        std::array<xcb_atom_t, atomNames.size()> found{};
        for (std::size_t i = 0; i < atomNames.size(); ++i) {
            const auto reply = owned(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            found[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return ManagerAtoms{found[0], found[1], found[2], found[3]};
    }();
    return atoms;
}

xcb_get_property_cookie_t askSupported(xcb_connection_t* connection, xcb_window_t root)
{
    return xcb_get_property(connection, 0, root, managerAtoms(connection).supported, XCB_ATOM_ATOM,
                            0, 4096);
}

// Whether the manager lists the atom in the root window's _NET_SUPPORTED, from its reply.
bool supported(xcb_connection_t* connection, xcb_get_property_cookie_t asked, xcb_atom_t wanted)
{
    const auto reply = owned(xcb_get_property_reply(connection, asked, nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four, so 40 bytes are 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The root window of the server's first screen: the root of a window on a server of one screen.
xcb_window_t firstRoot(xcb_connection_t* connection)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_get_property_cookie_t askFrameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    return xcb_get_property(connection, 0, window, managerAtoms(connection).frameExtents,
                            XCB_ATOM_CARDINAL, 0, 4);
}

// _NET_FRAME_EXTENTS (left, right, top, bottom) in device pixels, from its reply, once the
// manager set it.
bool frameExtents(xcb_connection_t* connection, xcb_get_property_cookie_t asked,
                  std::array<uint32_t, 4>& sides)
{
    const auto reply = owned(xcb_get_property_reply(connection, asked, nullptr));
    // A property not yet set comes back as a reply with format 0 and no data, which fails here;
    // four 32-bit values make 16 bytes.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return false;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    std::copy(values, values + 4, sides.begin());
    return true;
}

} // namespace

QMargins windowManagerFrame(QWidget* window)
{
    const auto id = static_cast<xcb_window_t>(window->winId());
    const QRect client = window->geometry();
    const QRect outer = window->frameGeometry();
    // Qt's own idea of the frame, returned wherever the manager gives no answer: a client left of
    // 104 inside an outer left of 100 gives 4.
    const QMargins known(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->isWindow())
        return known;
    const ManagerAtoms& atoms = managerAtoms(connection);
    // The window's root, its frame and what the manager of the likely root supports, asked in
    // one round trip.
    const xcb_window_t likelyRoot = firstRoot(connection);
    const xcb_query_tree_cookie_t tree = xcb_query_tree(connection, id);
    const xcb_get_property_cookie_t asked = askFrameExtents(connection, id);
    xcb_get_property_cookie_t listed = askSupported(connection, likelyRoot);
    const auto root = owned(xcb_query_tree_reply(connection, tree, nullptr));
    std::array<uint32_t, 4> sides{};
    if (frameExtents(connection, asked, sides)) {
        // A reply nobody reads must be discarded, or xcb would keep it queued.
        xcb_discard_reply(connection, listed.sequence);
    } else {
        if (!root) {
            xcb_discard_reply(connection, listed.sequence);
            return known;
        }
        // The guess fails for a window on another screen, whose root has its own list of supported
        // atoms.
        if (root->root != likelyRoot) {
            xcb_discard_reply(connection, listed.sequence);
            listed = askSupported(connection, root->root);
        }
        // A manager that doesn't list the request need not answer it, and the loop below could
        // then run its full 3000 ms.
        if (!supported(connection, listed, atoms.requestFrameExtents))
            return known;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = atoms.requestFrameExtents;
        // The window manager listens on the root, where it holds the substructure redirect, so the
        // event goes there and names the window inside.
        xcb_send_event(connection, 0, root->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        QElapsedTimer waited;
        waited.start();
        // Each pass sends a new property request and reads its reply, with 2 ms of sleep between
        // passes; the calling thread is blocked meanwhile.
        while (!frameExtents(connection, askFrameExtents(connection, id), sides)) {
            if (waited.elapsed() > frameExtentsWaitMs)
                return known;
            QThread::msleep(2);
        }
    }
    const qreal ratio = window->devicePixelRatioF();
    // Rounds up so that a fraction isn't lost: 37 device pixels at a ratio of 1.5 are 24.67 and
    // become 25.
    const auto logical = [ratio](uint32_t device) {
        return static_cast<int>(std::ceil(device / ratio));
    };
    // The property runs left, right, top, bottom but QMargins takes left, top, right, bottom,
    // hence the indices 0, 2, 1, 3.
    return {logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3])};
}

void askWindowManagerAhead()
{
    if (xcb_connection_t* connection = x11Connection())
        askedAtoms(connection);
}

void withholdMaximise(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->isWindow())
        return;
    // The Motif window manager hints: flags, functions, decorations, input mode, status.
    enum : uint32_t { hasFunctions = 1, hasDecorations = 2 };
    enum : uint32_t { resize = 2, move = 4, minimise = 8, close = 32 };
    enum : uint32_t { border = 2, resizeHandles = 4, title = 8, menu = 16, minimiseButton = 32 };
    // Maximise is in neither list, and the flags mark both lists as given: the first three values
    // are 3, 46 and 62, and input mode and status stay 0.
    const std::array<uint32_t, 5> hints{
        hasFunctions | hasDecorations, resize | move | minimise | close,
        border | resizeHandles | title | menu | minimiseButton, 0, 0};
    const xcb_atom_t motif = managerAtoms(connection).motifHints;
    // Replaces the whole property, including hints set before; its type is the same atom as its
    // name.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), motif, motif, 32,
                        static_cast<uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

} // namespace stavora
