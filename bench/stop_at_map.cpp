// Loaded into a window program with LD_PRELOAD by bench/startup_instructions.sh: ends the program
// as soon as the request that maps its first window has been written to the X server, so that
// callgrind counts the instructions from exec to that request and no further.
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool mapAsked = false;

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window)
{
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const MapWindow real = next<MapWindow>("xcb_map_window");
    mapAsked = true;
    return real(connection, window);
}

// xcb writes its requests with writev; the first write after the map request carries it.
extern "C" ssize_t writev(int descriptor, const iovec* parts, int count)
{
    using WriteV = ssize_t (*)(int, const iovec*, int);
    static const WriteV real = next<WriteV>("writev");
    const ssize_t written = real(descriptor, parts, count);
    if (mapAsked)
        _exit(0);
    return written;
}
