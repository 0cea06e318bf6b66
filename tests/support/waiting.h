#pragma once

// How the tests wait: they poll for what they then check, up to a limit that only a hang
// exceeds, and check a wall-clock bound only outside the sanitizer builds.

#include <QtCore/qtestsupport_core.h>

#include <chrono>

namespace stavora::fixtures {

// The longest a test waits for a window, an event, a process or the screen before it calls it
// a hang; anything the tests wait for takes well under a second on an idle machine.
inline constexpr std::chrono::milliseconds hangLimit{60000};
inline constexpr int hangLimitMs = static_cast<int>(hangLimit.count());

// Whether this build checks bounds of time at all: a sanitizer build runs many times slower,
// so any bound there is one a slow run could meet by chance.
#ifdef STAVORA_SANITIZED
inline constexpr bool checksTimeBounds = false;
#else
inline constexpr bool checksTimeBounds = true;
#endif

// Processes events until done() holds, up to the hang limit; whether it held.
template <typename Done> [[nodiscard]] bool waitUntil(Done done)
{
    return QTest::qWaitFor(done, hangLimitMs);
}

} // namespace stavora::fixtures
