#include "tests/support/offscreen_screen.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests run headless unless the caller picked a platform, on a screen with room for the
// main window at a device pixel ratio of 2; STAVORA_TEST_SCREEN=WIDTHxHEIGHT gives another.
int main(int argc, char* argv[])
{
    stavora::testing::useOffscreenScreen(
        stavora::testing::screenSizeFrom("STAVORA_TEST_SCREEN", {3840, 2160}));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
