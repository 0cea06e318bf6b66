/*
 * Runs Xvfb, and openbox if asked, as child processes and points this process's environment at the
 * new display. A start makes a temporary folder, learns the display number through a pipe, sets
 * the environment and then waits for the window manager, so it has to come before the QApplication
 * is built. What a start has created is kept in the members, from which stop ends the children and
 * empties the folder, also after a start that failed halfway.
 */
#include "tests/screen/x_session.h"
#include "tests/support/waiting.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace stavora::testing {
namespace {

// Starts a program with its output on this process's stderr; keepFd stays open in the child.
pid_t spawn(const std::vector<std::string>& command, int keepFd = -1)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    // Descriptors survive exec, so the child drops what it inherited, including its copy of the
    // pipe's read end; only the one named on its command line remains.
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0)
        dup2(devNull, STDIN_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : command)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
    // Unlike exit, _exit runs none of the parent's exit handlers and flushes no stdio buffers
    // copied by the fork.
    _exit(127);
}

bool exited(pid_t child)
{
    // WNOHANG makes waitpid return 0 at once while the child runs. A true answer also reaps the
    // child, so it comes only once per process.
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

void end(pid_t& child)
{
    // The guard matters because kill with -1 would signal every process this user may reach.
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    // Up to 50 waits of 20 ms give the child about a second to leave by itself before SIGKILL.
    for (int i = 0; i < 50 && !exited(child); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    child = -1;
}

// The display number Xvfb writes to the pipe once it accepts connections.
bool readDisplay(int fd, pid_t server, std::string& display, std::string& failure)
{
    const auto deadline = std::chrono::steady_clock::now() + fixtures::hangLimit;
    std::string text;
    while (std::chrono::steady_clock::now() < deadline) {
        // Waiting at most 100 ms per round lets the loop notice a dead server or the deadline even
        // when nothing is written.
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[32];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0)
                text.append(buffer, static_cast<std::size_t>(got));
            // The number may arrive in pieces, so reading goes on until the newline; "99\n"
            // becomes ":99". A read of 0 means that the write end is closed.
            if (text.find('\n') != std::string::npos || got == 0)
                break;
        }
        if (exited(server)) {
            failure = "Xvfb ended before it took connections (package xvfb installed?)";
            return false;
        }
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty()) {
        failure = "Xvfb did not report a display number";
        return false;
    }
    display = ":" + text;
    return true;
}

// One path for the whole process, since framebufferFile is static and has no session to ask. It is
// empty until a server has started.
std::string& framebufferPath()
{
    static std::string path;
    return path;
}

} // namespace

const std::string& XSession::framebufferFile()
{
    return framebufferPath();
}

bool XSession::start(const std::string& windowManager, const std::string& screen,
                     std::string& failure)
{
    char folder[] = "/tmp/stavora-screen-XXXXXX";
    if (!mkdtemp(folder)) {
        failure = std::strerror(errno);
        return false;
    }
    m_folder = folder;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        failure = std::strerror(errno);
        return false;
    }
    m_server = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                      screen + "x24", "-fbdir", m_folder, "-nolisten", "tcp", "-noreset"},
                     pipeFds[1]);
    // With the parent's copy of the write end closed, the server's exit shows up as end of file in
    // readDisplay.
    close(pipeFds[1]);
    std::string display;
    const bool running = readDisplay(pipeFds[0], m_server, display, failure);
    close(pipeFds[0]);
    if (!running) {
        end(m_server);
        return false;
    }
    framebufferPath() = m_folder + "/Xvfb_screen0";
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");

    if (windowManager == "none")
        return true;
    if (windowManager != "openbox") {
        failure = "unknown window manager " + windowManager;
        return false;
    }
    // openbox runs its startup command once it manages the screen.
    const std::string ready = m_folder + "/ready";
    m_windowManager = spawn({"openbox", "--startup", "touch " + ready});
    const auto deadline = std::chrono::steady_clock::now() + fixtures::hangLimit;
    struct stat seen {};
    while (stat(ready.c_str(), &seen) != 0) {
        if (exited(m_windowManager) || std::chrono::steady_clock::now() > deadline) {
            failure = "openbox did not start (package openbox installed?)";
            m_windowManager = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void XSession::stop()
{
    // The window manager goes first, while the display it is connected to still exists.
    end(m_windowManager);
    end(m_server);
    if (!m_folder.empty()) {
        std::remove((m_folder + "/ready").c_str());
        std::remove((m_folder + "/Xvfb_screen0").c_str());
        // rmdir removes only an empty folder, hence the two files before it. Clearing the name
        // lets the destructor call stop again without effect.
        rmdir(m_folder.c_str());
        m_folder.clear();
    }
}

} // namespace stavora::testing
