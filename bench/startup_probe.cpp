// Times one start of a window program on the X server of DISPLAY, which must run no window
// manager: from the exec of the program to the MapNotify of its first top-level window, then
// its resident memory once it has settled. Prints "MILLISECONDS KIB" and ends the program.
// Usage: startup_probe PROGRAM [ARGUMENT...]
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto mapTimeout = std::chrono::seconds(20);
// Resident memory is read once the program has used no processor time for this long.
constexpr auto settleQuiet = std::chrono::milliseconds(200);
constexpr auto settleLimit = std::chrono::seconds(5);
constexpr auto settlePoll = std::chrono::milliseconds(10);

int fail(const char* what)
{
    std::fprintf(stderr, "startup_probe: %s\n", what);
    return 2;
}

enum class Outcome { Mapped, Ended, TimedOut };

// Waits for the server to map a top-level window; Ended when the child ended first (it has been
// reaped then).
Outcome waitForMap(xcb_connection_t* connection, xcb_window_t root, pid_t child,
                   Clock::time_point deadline)
{
    const int fd = xcb_get_file_descriptor(connection);
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == root && !map->override_redirect)
                return Outcome::Mapped;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            return Outcome::Ended;
        if (xcb_connection_has_error(connection))
            return Outcome::TimedOut;
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, 50);
    }
    return Outcome::TimedOut;
}

// utime + stime of the process, in clock ticks.
std::optional<unsigned long long> processorTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return utime + stime;
}

std::optional<long> residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return std::nullopt;
}

// Waits until the program has used no processor time for settleQuiet.
void waitUntilIdle(pid_t pid)
{
    const auto limit = Clock::now() + settleLimit;
    std::optional<unsigned long long> last = processorTicks(pid);
    auto quietSince = Clock::now();
    while (Clock::now() < limit && Clock::now() - quietSince < settleQuiet) {
        std::this_thread::sleep_for(settlePoll);
        const std::optional<unsigned long long> now = processorTicks(pid);
        if (now != last) {
            last = now;
            quietSince = Clock::now();
        }
    }
}

void end(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return fail("usage: startup_probe PROGRAM [ARGUMENT...]");
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return fail("cannot connect to the X server of DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection, selected)) {
        std::free(error);
        return fail("cannot watch the root window");
    }

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return fail(std::strerror(errno));
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    const Outcome outcome = waitForMap(connection, root, child, started + mapTimeout);
    const auto mappedAt = Clock::now();
    if (outcome != Outcome::Mapped) {
        if (outcome == Outcome::TimedOut)
            end(child);
        xcb_disconnect(connection);
        return fail("the program mapped no window");
    }
    waitUntilIdle(child);
    const std::optional<long> resident = residentKib(child);
    end(child);
    xcb_disconnect(connection);
    if (!resident)
        return fail("cannot read the program's resident memory");
    const std::chrono::duration<double, std::milli> elapsed = mappedAt - started;
    std::printf("%.2f %ld\n", elapsed.count(), *resident);
    return 0;
}
