#pragma once

#include <string>
#include <sys/types.h>

namespace stavora::testing {

// An Xvfb server on a display number it picks itself, optionally with a window manager; this
// process's DISPLAY and platform point at it while it runs.
class XSession {
public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession() { stop(); }

    // windowManager is "none" or "openbox", screen "WIDTHxHEIGHT"; on failure says why.
    bool start(const std::string& windowManager, const std::string& screen, std::string& failure);
    void stop();

    // The screen as the server holds it: Xvfb keeps its framebuffer in this XWD file.
    static const std::string& framebufferFile();

    static constexpr const char* defaultScreen = "1280x1024";

private:
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_folder;
};

} // namespace stavora::testing
