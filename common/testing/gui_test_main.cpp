// main() of the window tests: a QApplication on the offscreen platform unless one is set.
// The end of a program is checked in a child process that runs the test again
// from its start (the thread-safe death test style): Qt runs threads of its own.
#include <QApplication>

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
