#include <QGuiApplication>
#include <gtest/gtest.h>

// The sheet paints with fonts, so it needs a GUI application; headless unless the caller
// picked a platform.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
