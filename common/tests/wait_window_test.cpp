// The wait window shown while a program works, and what it gives back afterwards.

#include "fake_message_seam.h"
#include "wait_window.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vek;
using namespace vek::ui;
using vek::testing::focusOn;

namespace {

void activate(QWidget& w)
{
    ASSERT_TRUE(vek::testing::showActive(&w));
}

TEST(WaitGuard, ShowsTheWaitWindowAndUndoesEverythingOnEveryPath)
{
    FakeMessageSeam fake;
    QWidget main;
    main.setWindowTitle(QStringLiteral("財務会計用フロッピー作成"));
    main.show();

    QPointer<frmOMACHI> seen;
    auto work = [&](bool fail) {
        WaitGuard wait(&main);
        seen = wait.window();
        EXPECT_TRUE(seen->isVisible());
        EXPECT_EQ(seen->windowTitle(), main.windowTitle());
        EXPECT_EQ(seen->label(0)->text(), QString("ただいま処理中です。"));
        EXPECT_EQ(seen->label(1)->text(), QString("しばらくお待ち下さい。"));
        EXPECT_EQ(seen->size(), QSize(312, 114));
        EXPECT_FALSE(main.isEnabled());
        EXPECT_GT(fake.processEventsCalls, 0) << "the wait window paints before the work";
        seen->close();
        EXPECT_TRUE(seen->isVisible()) << "the user cannot close it";
        if (fail) {
            throw std::runtime_error("failed");
        }
    };
    for (bool fail : {false, true}) {
        if (fail) {
            EXPECT_THROW(work(fail), std::runtime_error);
        } else {
            work(fail);
        }
        EXPECT_TRUE(main.isEnabled());
        ASSERT_TRUE(seen);
        EXPECT_FALSE(seen->isVisible());
    }

    // A guard inside another leaves the window disabled for the outer one.
    {
        WaitGuard outer(&main);
        {
            WaitGuard inner(&main);
        }
        EXPECT_FALSE(main.isEnabled());
    }
    EXPECT_TRUE(main.isEnabled());
}

// Dark (text) and light (background) pixels of a picture of the wait window.
struct Ink {
    int dark = 0;
    int light = 0;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            ink.dark += grey < 96 ? 1 : 0;
            ink.light += grey > 160 ? 1 : 0;
        }
    }
    return ink;
}

TEST(WaitGuard, TheWaitWindowIsDrawnWithItsTextBeforeTheWork)
{
    // The fake seam lets no Qt event run: what the display holds when the work
    // starts is what the guard itself drew.
    FakeMessageSeam fake;
    QWidget main;
    main.setWindowTitle(QStringLiteral("給与支払明細書"));
    main.show();
    WaitGuard wait(&main);
    frmOMACHI* w = wait.window();
    ASSERT_TRUE(w->windowHandle() && w->windowHandle()->isExposed());

    // What the screen shows of the window: its background with the two lines of text.
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    const Ink onScreen = inkOf(shown);
    const int area = shown.width() * shown.height();
    EXPECT_GT(onScreen.light, area / 2) << "no background drawn";
    EXPECT_GT(onScreen.dark, 100) << "no text drawn";

    // The window's own picture holds the same text.
    const Ink grabbed = inkOf(w->grab().toImage());
    EXPECT_GT(grabbed.dark, 100);
    EXPECT_GT(grabbed.light, area / 2);
}

TEST(WaitGuard, TheMainWindowTakesTheKeysAgainAfterTheWork)
{
    // The wait window is activated when it shows; once it is gone the caller puts
    // the focus on its first field, and the clerk types on without a click.
    FakeMessageSeam fake;
    QWidget main;
    auto* field = new QLineEdit(&main);
    activate(main);
    {
        WaitGuard wait(&main);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == wait.window(); }));
    }
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

} // namespace
