// The function-key window: keys reach their buttons whatever has the focus, the
// leave handler runs first, busy and disabled keys do nothing, screen modes.

#include "code_combo_box.h"
#include "date_entry.h"
#include "fake_message_seam.h"
#include "numeric_entry.h"
#include "pf_key_captions.h"
#include "pf_key_window.h"
#include "qt_print_to.h"
#include "wait_window.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vek;
using namespace vek::ui;
using vek::testing::focusOn;

namespace {

class KeyWindow : public PfKeyWindow {
public:
    KeyWindow()
    {
        setWindowTitle(QStringLiteral("テスト画面"));
        setBodySize(QSize(400, 120));
        text = new QLineEdit(body());
        text->setGeometry(10, 10, 100, 24);
        combo = new CodeComboBox(body());
        combo->setGeometry(120, 10, 120, 24);
        combo->addCodeItem("1", "月例給与", 1);
        combo->addCodeItem("2", "期末勤勉", 2);
        amount = new NumericEntry("-#,###", 12, body());
        amount->setGeometry(250, 10, 120, 24);
        date = new DateEntry(body());
        date->setGeometry(10, 50, 160, 24);
        std::vector<PfKey> keys;
        for (int i = 0; i < kPfKeyCount; ++i) {
            keys.push_back({i, QStringLiteral("キー"), record(i)});
        }
        setKeys(std::move(keys));
    }

    // Notes the key and the focus when the key's action runs.
    std::function<void()> record(int i)
    {
        return [this, i] {
            ran.push_back(i);
            focusAtAction = QApplication::focusWidget();
            if (during) {
                during(i);
            }
        };
    }

    QWidget* focusAtAction = nullptr;
    std::vector<int> ran;
    std::function<void(int)> during;
    QLineEdit* text;
    CodeComboBox* combo;
    NumericEntry* amount;
    DateEntry* date;
};

void activate(QWidget& w)
{
    ASSERT_TRUE(vek::testing::showActive(&w));
}

void pressF(int number)
{
    QWidget* target =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_F1 + number - 1));
}

TEST(PfKeyWindow, AFunctionKeyReachesItsButtonWhateverControlHasTheFocus)
{
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    for (QWidget* focus : std::initializer_list<QWidget*>{w.text, w.combo, w.amount, w.date, w.cmdPFKEY(0)}) {
        w.ran.clear();
        focusOn(focus);
        const int pumpsBefore = fake.processEventsCalls;
        pressF(10);
        ASSERT_EQ(w.ran, std::vector<int>{9}) << focus->metaObject()->className();
        EXPECT_EQ(w.focusAtAction, w.cmdPFKEY(9)) << "focus moves to the pressed button first";
        EXPECT_GT(fake.processEventsCalls, pumpsBefore) << "pending messages run before the action";
        EXPECT_FALSE(w.busy());
    }
    EXPECT_EQ(w.combo->currentIndex(), 0) << "the list never saw the key";

    // A shortcut on a function key does not take it from the button.
    int shortcutRuns = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F5), &w);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++shortcutRuns; });
    w.ran.clear();
    focusOn(w.text);
    pressF(5);
    EXPECT_EQ(w.ran, std::vector<int>{4});
    EXPECT_EQ(shortcutRuns, 0);
    EXPECT_EQ(w.text->text(), QString());

    // Also while the list of a combo box is open.
    w.ran.clear();
    focusOn(w.combo);
    w.combo->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    pressF(12);
    EXPECT_EQ(w.ran, std::vector<int>{11});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The backdrop covers the screen and takes no clicks: a window minimised by the
// window manager could not be brought back, so it offers no minimise button and
// comes back at once when minimised all the same.
TEST(PfKeyWindow, TheWindowCannotBeMinimisedAwayBehindTheBackdrop)
{
    KeyWindow w;
    activate(w);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    w.showMinimized();
    for (int i = 0; i < 20 && w.isMinimized(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
}

TEST(PfKeyWindow, TheFieldBeingLeftRunsItsLeaveHandlerBeforeTheAction)
{
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    std::vector<QString> order;
    QObject::connect(w.amount, &NumericEntry::leftChanged, [&] { order.push_back("totals"); });
    w.during = [&](int) { order.push_back("action"); };
    focusOn(w.amount);
    QTest::keyClicks(w.amount, "1500");
    pressF(12);
    EXPECT_EQ(order, (std::vector<QString>{"totals", "action"}));
    EXPECT_EQ(w.amount->value(), Amount::fromInt(1500));
}

TEST(PfKeyWindow, ADisabledKeyDoesNothingAndKeepsTheFocus)
{
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    w.setKeyEnabled(3, false);
    focusOn(w.text);
    const int pumps = fake.processEventsCalls;
    pressF(4);
    w.pressKey(3);
    EXPECT_TRUE(w.ran.empty());
    EXPECT_EQ(QApplication::focusWidget(), w.text);
    EXPECT_EQ(fake.processEventsCalls, pumps);

    // Nor does any key while the window is disabled behind the wait window.
    {
        WaitGuard wait(&w);
        QTest::keyClick(w.text, Qt::Key_F10);
    }
    EXPECT_TRUE(w.ran.empty());
}

TEST(PfKeyWindow, AKeyPressedWhileAnActionRunsDoesNothing)
{
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    int runs = 0;
    w.during = [&](int index) {
        if (index == 11 && ++runs == 1) {
            pressF(11); // as if typed during the wait window's message run
            pressF(12);
            EXPECT_TRUE(w.busy());
        }
    };
    focusOn(w.text);
    pressF(12);
    EXPECT_EQ(w.ran, std::vector<int>{11});
    EXPECT_FALSE(w.busy());

    // The busy flag is cleared however the action ends.
    w.during = [](int) { throw std::runtime_error("stop"); };
    EXPECT_THROW(w.pressKey(0), std::runtime_error);
    EXPECT_FALSE(w.busy());
    w.during = nullptr;
    w.pressKey(1);
    EXPECT_EQ(w.ran.back(), 1);
}

TEST(PfKeyWindow, TwoWindowsSharingTheBusyFlagBlockEachOther)
{
    FakeMessageSeam fake;
    KeyWindow list;
    KeyWindow detail;
    detail.shareBusyFlag(list);
    list.during = [&](int) { detail.pressKey(9); };
    list.pressKey(11);
    EXPECT_EQ(list.ran, std::vector<int>{11});
    EXPECT_TRUE(detail.ran.empty());
    detail.pressKey(9);
    EXPECT_EQ(detail.ran, std::vector<int>{9});
}

TEST(PfKeyWindow, AWindowOpenedOverAnotherTakesItsOwnKeys)
{
    FakeMessageSeam fake;
    auto* detail = new KeyWindow();
    KeyWindow list;                                  // made later: its key filter runs first
    detail->setParent(&list, detail->windowFlags()); // owned by the list, a window of its own
    activate(*detail);
    focusOn(detail->text);
    pressF(10);
    EXPECT_EQ(detail->ran, std::vector<int>{9});
    EXPECT_TRUE(list.ran.empty());
}

TEST(PfKeyWindow, ADialogShownOverTheWindowKeepsItsKeys)
{
    // A function key typed into a dialog or message box over the window (such as
    // the staff help, or a box shown by a leave handler) must not press the
    // window's buttons behind it: F10 would end the program under the box.
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    auto* dialog = new QDialog(&w);
    auto* edit = new QLineEdit(dialog);
    int dialogKeys = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F10), dialog);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++dialogKeys; });
    dialog->setModal(true);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    focusOn(edit);
    pressF(10);
    EXPECT_TRUE(w.ran.empty());
    EXPECT_EQ(dialogKeys, 1) << "the dialog gets its key";
    dialog->close();

    // Back in the window the key works as before.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
    focusOn(w.text);
    pressF(10);
    EXPECT_EQ(w.ran, std::vector<int>{9});
}

TEST(PfKeyWindow, OrderOfFocusMoveAndMessageRunIsTheWindowsChoice)
{
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    struct Case {
        KeyPressOrder order;
        bool focusMoves;
        bool pumps;
    };
    for (const Case c : {Case{KeyPressOrder::FocusOnly, true, false}, Case{KeyPressOrder::ActionOnly, false, false}}) {
        w.setKeyPressOrder(c.order);
        focusOn(w.text);
        const int pumps = fake.processEventsCalls;
        pressF(10);
        EXPECT_EQ(w.focusAtAction == w.cmdPFKEY(9), c.focusMoves);
        EXPECT_EQ(fake.processEventsCalls > pumps, c.pumps);
    }
}

TEST(PfKeyWindow, ScreenModesSetCaptionsFlagsAndButtons)
{
    FakeMessageSeam fake;
    KeyWindow w;
    w.setKeys({{5, "検　索", w.record(5), {0}},
               {9, "終　了", w.record(9), {0}},
               {10, "読　込", w.record(10), {0}},
               {3, "取　消", w.record(3), {1}},
               {4, "削　除", w.record(4), {1}},
               {11, "更　新", w.record(11), {1}}});
    w.cnsSetPFMode(1);
    EXPECT_EQ(w.cmdPFKEY(3)->text(), QString("取　消"));
    EXPECT_EQ(w.cmdPFKEY(9)->text(), QString()) << "captions of the keys outside the mode are emptied";
    for (int i = 0; i < kPfKeyCount; ++i) {
        EXPECT_EQ(w.cmdPFKEY(i)->isEnabled(), i == 3 || i == 4 || i == 11) << i;
        EXPECT_EQ(gPFKeyMode[static_cast<std::size_t>(i)], w.cmdPFKEY(i)->isEnabled());
    }
    // An enabled button whose mode flag is off does not act.
    w.setKeyEnabled(9, true);
    w.pressKey(9);
    w.pressKey(11);
    EXPECT_EQ(w.ran, std::vector<int>{11});
}

// The mode table is one for the program. A window that opens a second key window
// and hides meanwhile gets its own keys back when it shows again; showing does
// nothing else: not on the first show, not for a window without modes.
TEST(PfKeyWindow, AWindowShownAgainEntersItsModeAgain)
{
    FakeMessageSeam fake;
    std::vector<int> ran;
    PfKeyWindow list;
    list.setKeys({{PfF4, kPfCancel, [&] { ran.push_back(4); }, {1}},
                  {PfF11, kPfRead, [&] { ran.push_back(11); }, {0}},
                  {PfF12, kPfDetail, [&] { ran.push_back(12); }, {1}}});
    list.cnsSetPFMode(1);
    const PfKeyFlags listKeys = gPFKeyMode;

    // The first show leaves the table as it finds it.
    PfKeyFlags other{};
    other[PfF1] = true;
    gPFKeyMode = other;
    list.show();
    EXPECT_EQ(gPFKeyMode, other);
    list.cnsSetPFMode(1);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PfKeyWindow detail;
        detail.setKeys({{PfF10, kPfClose, [&] { ran.push_back(10); }, {0}}});
        detail.cnsSetPFMode(0);
        detail.show();
        list.hide();
        detail.pressKey(PfF10);
        list.show();
        detail.hide();
        EXPECT_EQ(gPFKeyMode, listKeys);
        list.pressKey(PfF12);
    }
    list.pressKey(PfF4);
    EXPECT_EQ(ran, (std::vector<int>{10, 12, 10, 12, 10, 12, 4}));

    // A window without modes never touches the table.
    PfKeyWindow plain;
    plain.setKeys({{PfF10, kPfEnd, [] {}}});
    gPFKeyMode = other;
    for (int i = 0; i < 2; ++i) {
        plain.show();
        plain.hide();
    }
    EXPECT_EQ(gPFKeyMode, other);
    EXPECT_TRUE(plain.cmdPFKEY(PfF10)->isEnabled());
}

// Keys declared as rows: without modes the rows' keys are on with their captions
// and every other key is blank and off; with modes each row acts in its modes only.
TEST(PfKeyWindow, KeysDeclaredAsRows)
{
    FakeMessageSeam fake;
    PfKeyWindow plain;
    std::vector<int> ran;
    plain.setKeys(
        {{PfF1, QStringLiteral("ファイル"), [&] { ran.push_back(1); }}, {PfF10, kPfEnd, [&] { ran.push_back(10); }}});
    for (int i = 0; i < kPfKeyCount; ++i) {
        const bool declared = i == PfF1 || i == PfF10;
        EXPECT_EQ(plain.cmdPFKEY(i)->isEnabled(), declared) << i;
        EXPECT_EQ(plain.cmdPFKEY(i)->text().isEmpty(), !declared) << i;
    }
    EXPECT_EQ(plain.cmdPFKEY(PfF10)->text(), kPfEnd);
    plain.pressKey(PfF1);
    plain.pressKey(PfF12);
    plain.pressKey(PfF10);
    EXPECT_EQ(ran, (std::vector<int>{1, 10}));

    PfKeyWindow moded;
    ran.clear();
    moded.setKeys({{PfF4, kPfCancel, [&] { ran.push_back(4); }, {1, 2}},
                   {PfF10, kPfEnd, [&] { ran.push_back(10); }, {0}},
                   {PfF12, kPfUpdate, [&] { ran.push_back(12); }, {1}}});
    const struct {
        int mode;
        std::vector<int> on;
    } cases[] = {{0, {PfF10}}, {1, {PfF4, PfF12}}, {2, {PfF4}}, {3, {}}};
    for (const auto& c : cases) {
        moded.cnsSetPFMode(c.mode);
        for (int i = 0; i < kPfKeyCount; ++i) {
            const bool on = std::find(c.on.begin(), c.on.end(), i) != c.on.end();
            EXPECT_EQ(moded.cmdPFKEY(i)->isEnabled(), on) << c.mode << "/" << i;
            EXPECT_EQ(moded.cmdPFKEY(i)->text().isEmpty(), !on) << c.mode << "/" << i;
        }
    }
    moded.cnsSetPFMode(2);
    moded.setKeyEnabled(PfF12, true); // on by hand, but not in the mode: it does not act
    moded.pressKey(PfF12);
    moded.pressKey(PfF4);
    EXPECT_EQ(ran, std::vector<int>{4});
}

} // namespace
