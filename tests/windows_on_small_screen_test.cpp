// On a 1024 x 768 screen every window of the system opens with its frame wholly
// inside the screen's available area: each program's main window started as its
// entry routine starts it (on the sample data), the registered data detail, the
// wait window, and the menu's title screen and launcher.
//
// ctest runs this test on an offscreen screen of 1024 x 768 (screen_1024x768.json,
// see CMakeLists.txt); the offscreen windows have frames of their own.

#include "frm_vek100.h"
#include "frm_vek515.h"
#include "frm_vek610.h"
#include "frm_vek611.h"
#include "frm_vek710.h"
#include "frm_vek720.h"
#include "frm_vek760.h"
#include "frm_vek810.h"
#include "frm_vek900.h"
#include "frm_vek912.h"
#include "frm_vek915.h"
#include "frm_vek930.h"
#include "frm_vek940.h"
#include "frm_vek950.h"
#include "frm_vek975.h"
#include "frm_vek980.h"
#include "frm_vek985.h"
#include "frm_vek998.h"
#include "launcher_backdrop.h"
#include "launcher_window.h"
#include "start_up.h"
#include "title_window.h"
#include "wait_window.h"

#include "fake_message_seam.h"
#include "sample_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using vek::ui::FakeMessageSeam;
using vek::ui::PfKeyWindow;
using vek::ui::ProcessEnded;

const QRect kSmallScreen(0, 0, 1024, 768);

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

// The window, shown, lies with its frame inside the available area of its screen.
void expectInsideScreen(QWidget& window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "frame " << text(frame) << " on " << text(area);
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        EXPECT_GT(frame.width(), window.width()) << "the frame is counted";
    }
}

struct Program {
    const char* name;
    std::function<std::unique_ptr<PfKeyWindow>()> make;
};

std::ostream& operator<<(std::ostream& out, const Program& p)
{
    return out << p.name;
}

// Made as the program's entry routine makes it.
template <class Window>
Program program(const char* name)
{
    return {name, vek::ui::programStart<Window>().create};
}

class WindowsOnASmallScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(text(QGuiApplication::primaryScreen()->availableGeometry()), text(kSmallScreen))
            << "run through ctest: the test needs its 1024 x 768 screen";
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
    }

    FakeMessageSeam seam;
    vek::testing::SampleFixture data;
};

class ProgramOnASmallScreen : public WindowsOnASmallScreen, public ::testing::WithParamInterface<Program> {};

TEST_P(ProgramOnASmallScreen, MainWindowOpensInsideTheScreen)
{
    std::unique_ptr<PfKeyWindow> window;
    try {
        window = GetParam().make();
        vek::ui::startWindow(*window);
    } catch (const ProcessEnded& ended) {
        FAIL() << "the program ended at its start (" << ended.code << ")";
    }
    expectInsideScreen(*window);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramOnASmallScreen,
                         ::testing::Values(Program{"vek100", [] { return std::make_unique<vek100::frmVek100>(1); }},
                                           program<vek515::frmVek515>("vek515"), program<vek610::frmVek610>("vek610"),
                                           program<vek710::frmVek710>("vek710"), program<vek720::frmVek720>("vek720"),
                                           program<vek760::frmVek760>("vek760"), program<vek810::frmVek810>("vek810"),
                                           program<vek912::frmVek912>("vek912"), program<vek915::frmVek915>("vek915"),
                                           program<vek930::frmVek930>("vek930"), program<vek950::frmVek950>("vek950"),
                                           program<vek975::frmVek975>("vek975"), program<vek980::frmVek980>("vek980"),
                                           program<vek985::frmVek985>("vek985"), program<vek998::frmVek998>("vek998"),
                                           program<vek900::frmVek900>("vek900"), program<vek940::frmVek940>("vek940")),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

// Placed as the entry routine places a main window: one wider or taller than the
// screen starts at its left and top edge; one whose frame just fits lies inside,
// its frame counted.
TEST_F(WindowsOnASmallScreen, MainWindowsArePlacedInsideTheScreen)
{
    PfKeyWindow probe;
    probe.setBodySize(QSize(900, 500)); // wider than the key row
    vek::ui::showProgramWindow(probe);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    const QSize frameExtra = probe.frameGeometry().size() - probe.size();
    const QSize bodyExtra = probe.size() - probe.body()->size();

    const QSize area = kSmallScreen.size();
    const struct {
        QSize frame;
        QPoint at; // where the frame starts
    } cases[] = {
        {{1200, 500}, {0, 134}},
        {{900, 900}, {62, 0}},
        {{1024, 768}, {0, 0}},
        {{1022, 400}, {1, 184}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.width());
        PfKeyWindow w;
        w.setBodySize(c.frame - frameExtra - bodyExtra);
        vek::ui::showProgramWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.frameGeometry().size(), c.frame);
        EXPECT_EQ(w.frameGeometry().topLeft(), c.at);
        if (c.frame.width() <= area.width() && c.frame.height() <= area.height()) {
            EXPECT_TRUE(kSmallScreen.contains(w.frameGeometry())) << text(w.frameGeometry());
        }
    }
}

TEST_F(WindowsOnASmallScreen, RegisteredDataDetailOpensInsideTheScreen)
{
    auto made = vek::ui::programStart<vek610::frmVek610>().create();
    auto& list = static_cast<vek610::frmVek610&>(*made);
    vek::ui::startWindow(list);
    for (auto* box : {list.chkKyuyo[0], list.chkKyuyo[1], list.chkSyozok[0], list.chkSyozok[1]}) {
        box->setChecked(true);
    }
    list.pressKey(10); // F11 読込
    ASSERT_EQ(list.modeText(), QStringLiteral("GRP002"));
    list.selectLine(0);
    list.pressKey(11); // F12 詳細
    ASSERT_NE(list.detail(), nullptr);
    expectInsideScreen(*list.detail());
    list.detail()->pressKey(9);
    expectInsideScreen(list);
}

TEST_F(WindowsOnASmallScreen, WaitWindowOpensInsideTheScreen)
{
    auto* wait = new vek::ui::frmOMACHI(QStringLiteral("登録済みデータ一覧表示"));
    wait->showDrawn();
    expectInsideScreen(*wait);
    wait->unload();
}

TEST_F(WindowsOnASmallScreen, MenuWindowsOpenInsideTheScreen)
{
    vek::menu::frmTitle title;
    title.show();
    expectInsideScreen(title);
    title.hide();

    vek::menu::frmBack backdrop(QColor(0, 64, 64));
    vek::menu::frmMenu launcher(vek::menu::LauncherOptions{}, &backdrop);
    launcher.showLauncher();
    expectInsideScreen(launcher);
}

} // namespace
