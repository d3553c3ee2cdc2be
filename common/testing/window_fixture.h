#pragma once

// The shared fixture of the window tests: the fake message seam, the window
// started the way its program starts it, the keys and boxes a clerk uses, a
// fixed clock, and the end of the program checked in a child process.
//
//   class Vek940Test : public vek::testing::WindowTest<frmVek940> {};
//   TEST_F(Vek940Test, F10Ends)
//   {
//       start();                                     // made, placed, shown and started as its program does
//       type(w->txtName, u"山田"_qs);
//       press(12);
//       EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::endedAfter({}));
//   }
//
// Golden files: golden_file.h; which keys are on: enabledKeys().

#include "fake_message_seam.h"
#include "golden_file.h"
#include "pf_keys.h"
#include "qt_print_to.h"
#include "start_up.h"
#include "window_test_helpers.h"

#include <QDate>
#include <QString>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vek::testing {

// A clock that always says `day`, for windows that print or write today's date.
inline std::function<QDate()> fixedClock(QDate day)
{
    return [day] { return day; };
}

// The end report of a program that ended in a child process (FakeMessageSeam::endReport)
// after showing exactly these messages, in this order.
::testing::Matcher<const std::string&> endedAfter(const std::vector<Message>& messages);
// The end report holds this line: a message line (messageLine) or a fact the test
// asked for with reportAtEnd, without its line feed.
::testing::Matcher<const std::string&> reported(const QString& line);
// The last message shown before the end had this icon and text (its title is not checked).
::testing::Matcher<const std::string&> lastShown(MsgIcon icon, const QString& text);
// The end report holds this text somewhere (a piece of a message).
::testing::Matcher<const std::string&> reportHolds(const QString& text);

// Runs `statement` in a child process (the test runs again there up to this
// point) and expects the program to end there with `code`, its end report
// matching `matcher`. The seam ends the process in the child only.
#define EXPECT_PROGRAM_ENDS(statement, code, matcher)                                                                  \
    EXPECT_EXIT(                                                                                                       \
        {                                                                                                              \
            ::vek::testing::endInThisProcess();                                                                        \
            statement;                                                                                                 \
        },                                                                                                             \
        ::testing::ExitedWithCode(code), matcher)

// Makes the seam in use end the process at the program's end (for the child of EXPECT_PROGRAM_ENDS).
void endInThisProcess();

template <class Window>
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override { w.reset(); }

    // Starts the window the way its program does, through the entry routine's own
    // step (vek::ui::startWindow): made (its constructor is its load), placed,
    // shown and started as its startOrder says; then waits until it is active.
    void start()
    {
        start([] { return std::make_unique<Window>(); });
    }
    void start(const std::function<std::unique_ptr<Window>()>& make)
    {
        w = make();
        vek::ui::startWindow(*w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // Made, placed and shown as the program shows it, without its start step: for
    // the tests of a shared window that run the start step themselves.
    void showUnstarted()
    {
        w = std::make_unique<Window>();
        vek::ui::showProgramWindow(*w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Function key `number` (1 for F1 .. 12 for F12) on the control that has the focus.
    void press(int number, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { pressPfKey(w.get(), number, modifiers); }
    // Puts the focus in `box` and types `text` key by key.
    void type(QWidget* box, const QString& text) { typeInto(box, text); }
    void type(QWidget* box, const char* text) { typeInto(box, QString::fromUtf8(text)); }
    // The function keys that are on.
    std::set<int> enabledKeys() const { return enabledPfKeys(*w); }

    vek::ui::FakeMessageSeam seam;
    std::unique_ptr<Window> w;
};

} // namespace vek::testing
