// Loaded into a window program with LD_PRELOAD by bench/startup_instructions.sh: ends the program
// as soon as the request that maps its first window has been written to the X server, so that
// callgrind counts the instructions from exec to that request and no further. Before it ends the
// program it creates the file STOP_AT_MAP_MARK names, the sign that the map request was reached.
#include <xcb/xcb.h>

#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// The X connection's socket once a window is asked to be mapped; -1 before.
int mapSocket = -1;

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void markMapReached()
{
    if (const char* mark = std::getenv("STOP_AT_MAP_MARK")) {
        const int file = open(mark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file >= 0)
            close(file);
    }
}

} // namespace

extern "C" xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window)
{
    using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    static const MapWindow real = next<MapWindow>("xcb_map_window");
    mapSocket = xcb_get_file_descriptor(connection);
    return real(connection, window);
}

// xcb writes its requests with writev; its first write to the X socket after the map request
// carries it.
extern "C" ssize_t writev(int descriptor, const iovec* parts, int count)
{
    using WriteV = ssize_t (*)(int, const iovec*, int);
    static const WriteV real = next<WriteV>("writev");
    const ssize_t written = real(descriptor, parts, count);
    if (mapSocket >= 0 && descriptor == mapSocket) {
        markMapReached();
        _exit(0);
    }
    return written;
}
