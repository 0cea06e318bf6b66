// Runs the real-screen suites on an X server of their own: Xvfb picks a free display number
// (-displayfd), so runs in parallel never share one. --window-manager=openbox starts openbox on
// it first and waits until it manages windows; --screen=WIDTHxHEIGHT sizes its screen.
#include "tests/screen/x_session.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    std::string windowManager = "none";
    std::string screen = stavora::testing::XSession::defaultScreen;
    for (int i = 1; i < argc; ++i) {
        for (auto [flag, value] :
             {std::pair{"--window-manager=", &windowManager}, std::pair{"--screen=", &screen}}) {
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
                *value = argv[i] + std::strlen(flag);
        }
    }
    stavora::testing::XSession session;
    std::string failure;
    if (!session.start(windowManager, screen, failure)) {
        std::fprintf(stderr, "no X server for the real-screen tests: %s\n", failure.c_str());
        return 1;
    }
    QApplication app(argc, argv);
    // A steady text cursor: the screen and the widgets' own painting then show the same.
    QApplication::setCursorFlashTime(0);
    const int result = RUN_ALL_TESTS();
    session.stop();
    return result;
}
