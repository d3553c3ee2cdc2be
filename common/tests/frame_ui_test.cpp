// The program frame's windows and controls, on the offscreen platform with the
// fake message seam: function keys, wait window, backdrop start check, entry
// controls and code lists.

#include "code_combo_box.h"
#include "date_entry.h"
#include "fake_message_seam.h"
#include "frm_back.h"
#include "instance_lock.h"
#include "numeric_entry.h"
#include "pf_key_captions.h"
#include "pf_key_window.h"
#include "wait_window.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace vek;
using namespace vek::ui;

namespace vek {
// Lets googletest print an Amount through its toString text in failure messages. It sits in
// namespace vek so that argument-dependent lookup finds it next to Amount.
void PrintTo(const Amount& a, std::ostream* os)
{
    *os << a.toString().toStdString();
}
} // namespace vek
// Quotes the text so that an empty or blank QString is visible in a failure message.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A PfKeyWindow with one control of each kind in its body. Every function key is wired to record
// its 0-based index and the widget that had the focus, then call the optional during hook.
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
        // Adding the first item makes index 0 current; the first test checks that a function key
        // leaves it there.
        combo->addCodeItem("1", "月例給与", 1);
        combo->addCodeItem("2", "期末勤勉", 2);
        // Mask "-#,###" with length 12 is a signed amount grouped by thousands.
        amount = new NumericEntry("-#,###", 12, body());
        amount->setGeometry(250, 10, 120, 24);
        date = new DateEntry(body());
        date->setGeometry(10, 50, 160, 24);
        // Keys are indexed from 0 here: F1 is index 0, so F10 is 9 and F12 is 11. pressF does that
        // conversion.
        for (int i = 0; i < kPfKeyCount; ++i) {
            setKeyCaption(i, QStringLiteral("キー"));
            // Each lambda captures i by value so each key records its own index. ran and
            // focusAtAction are updated before during runs, so a throwing hook still leaves the
            // key recorded.
            setAction(i, [this, i] {
                ran.push_back(i);
                focusAtAction = QApplication::focusWidget();
                if (during) {
                    during(i);
                }
            });
        }
    }

    // Set by each action to the widget holding the focus when it ran. This shows whether the key
    // press moved the focus onto its button first.
    QWidget* focusAtAction = nullptr;
    std::vector<int> ran;
    // An optional hook called inside the action with the key index. Tests use it to press keys
    // again, to throw, or to log the order of events.
    std::function<void(int)> during;
    QLineEdit* text;
    CodeComboBox* combo;
    NumericEntry* amount;
    DateEntry* date;
};

// A fatal assertion in a void helper returns only from the helper. The failure is recorded, but
// the calling test carries on.
void activate(QWidget& w)
{
    ASSERT_TRUE(vek::testing::showActive(&w));
}

// Key clicks go to the focus widget, so the helper checks that the widget really took the focus
// before any key is sent.
void focusOn(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w);
}

// number is the key's printed number: pressF(10) sends Qt::Key_F1 + 9. Like a real key press, it
// goes to an open popup when there is one, and to the focus widget otherwise.
void pressF(int number)
{
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_F1 + number - 1));
}

} // namespace

// F10 is sent from each control kind and from a button itself; each time only action 9 may run.
TEST(PfKeyWindow, AFunctionKeyReachesItsButtonWhateverControlHasTheFocus)
{
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    for (QWidget* focus : std::initializer_list<QWidget*>{w.text, w.combo, w.amount, w.date, w.cmdPFKEY(0)}) {
        w.ran.clear();
        focusOn(focus);
        // The fake seam counts processEvents calls, so a higher count after the press proves that
        // pending messages were pumped before the action.
        const int pumpsBefore = fake.processEventsCalls;
        pressF(10);
        ASSERT_EQ(w.ran, std::vector<int>{9}) << focus->metaObject()->className();
        EXPECT_EQ(w.focusAtAction, w.cmdPFKEY(9)) << "focus moves to the pressed button first";
        EXPECT_GT(fake.processEventsCalls, pumpsBefore) << "pending messages run before the action";
        // The busy flag must be cleared once the action returns, or the next round's press would
        // be ignored.
        EXPECT_FALSE(w.busy());
    }
    // The combo box is still at index 0, so it never consumed a function key to change its
    // selection.
    EXPECT_EQ(w.combo->currentIndex(), 0) << "the list never saw the key";

    // A shortcut on a function key does not take it from the button.
    int shortcutRuns = 0;
    // An F5 shortcut on the window must not fire. The key window takes F5 first, runs action 4 and
    // types nothing into the line edit.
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
    // With the list open, pressF sends F12 to the popup. Action 11 must still run, and the popup
    // must be closed afterwards.
    w.combo->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    pressF(12);
    EXPECT_EQ(w.ran, std::vector<int>{11});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(PfKeyWindow, TheFieldBeingLeftRunsItsLeaveHandlerBeforeTheAction)
{
    FakeMessageSeam fake;
    KeyWindow w;
    activate(w);
    std::vector<QString> order;
    // After "1500" is typed, F12 moves the focus to the button. The amount field therefore emits
    // leftChanged ("totals") before the action logs "action".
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
    // Key index 3 is switched off. Neither F4 from the keyboard nor a direct pressKey(3) may run
    // it, move the focus or pump messages.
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
        // While the guard lives, the window is disabled, so F10 sent to its field runs nothing.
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
    // On the first run of index 11, the hook presses F11 and F12 while the action is still busy;
    // both must be ignored. The runs counter keeps a nested press, if one got through, from
    // recursing again.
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
    // Once the flag is shared, detail's key pressed during list's action is ignored, and the same
    // key works after that action ends.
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
    // setParent keeps the window's own flags, so detail stays a separate top-level window. It is
    // deleted with list, being list's child.
    auto* detail = new KeyWindow();
    KeyWindow list; // made later: its key filter runs first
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
    // The dialog is a child of w, so w deletes it. The F10 shortcut on the dialog counts the keys
    // that reach the dialog rather than the window behind it.
    auto* dialog = new QDialog(&w);
    auto* edit = new QLineEdit(dialog);
    int dialogKeys = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F10), dialog);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++dialogKeys; });
    dialog->setModal(true);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    // Activation is asynchronous, so the test waits for it before giving the focus and pressing
    // keys.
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

// The first test shows the default: the focus moves and messages are pumped. FocusOnly moves the
// focus without pumping; ActionOnly does neither.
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
    // Each entry is a mode number followed by key-index/caption pairs. Mode 1 turns on keys 3, 4
    // and 11 only.
    w.setModes({{0, {{5, "検　索"}, {9, "終　了"}, {10, "読　込"}}},
                {1, {{3, "取　消"}, {4, "削　除"}, {11, "更　新"}}}});
    w.cnsSetPFMode(1);
    EXPECT_EQ(w.cmdPFKEY(3)->text(), QString("取　消"));
    EXPECT_EQ(w.cmdPFKEY(9)->text(), QString()) << "captions of the keys outside the mode are emptied";
    for (int i = 0; i < kPfKeyCount; ++i) {
        EXPECT_EQ(w.cmdPFKEY(i)->isEnabled(), i == 3 || i == 4 || i == 11) << i;
        // The global per-key mode flags must match each button's enabled state after the mode is
        // set.
        EXPECT_EQ(gPFKeyMode[static_cast<std::size_t>(i)], w.cmdPFKEY(i)->isEnabled());
    }
    // An enabled button whose mode flag is off does not act.
    w.setKeyEnabled(9, true);
    w.pressKey(9);
    w.pressKey(11);
    EXPECT_EQ(w.ran, std::vector<int>{11});
}

// Keys declared as rows: without modes the rows' keys are on with their captions
// and every other key is blank and off; with modes each row acts in its modes only.
TEST(PfKeyWindow, KeysDeclaredAsRows)
{
    FakeMessageSeam fake;
    PfKeyWindow plain;
    std::vector<int> ran;
    // Each row is key, caption and action. F12 is declared in no row, so pressing it does nothing
    // and ran is {1, 10}.
    plain.setKeys({{PfF1, QStringLiteral("ファイル"), [&] { ran.push_back(1); }},
                   {PfF10, kPfEnd, [&] { ran.push_back(10); }}});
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
    // The fourth member lists the modes in which the row is on. Mode 3 is listed in no row, so in
    // that mode every key is blank and off.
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

TEST(WaitGuard, ShowsTheWaitWindowAndUndoesEverythingOnEveryPath)
{
    FakeMessageSeam fake;
    QWidget main;
    main.setWindowTitle(QStringLiteral("財務会計用フロッピー作成"));
    main.show();

    // QPointer becomes null if the wait window is deleted. ASSERT_TRUE(seen) after the guard ends
    // therefore shows the window only hides rather than being destroyed.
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
        // The close request is ignored while the guard holds the window.
        seen->close();
        EXPECT_TRUE(seen->isVisible()) << "the user cannot close it";
        if (fail) {
            throw std::runtime_error("failed");
        }
    };
    // The wait window must be hidden and the main window enabled again both after a normal return
    // and after an exception.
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
        // The inner guard ends first and must not re-enable the window while the outer one still
        // holds it.
        WaitGuard outer(&main);
        { WaitGuard inner(&main); }
        EXPECT_FALSE(main.isEnabled());
    }
    EXPECT_TRUE(main.isEnabled());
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
        // Showing the wait window activates it asynchronously, so the test waits before the guard
        // ends.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == wait.window(); }));
    }
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(FrmBack, StartCheckEndsSilentlyOrShrinksTheBackdrop)
{
    FakeMessageSeam fake;
    QTemporaryDir runtime;
    // Points XDG_RUNTIME_DIR at a fresh temporary directory, so any runtime files made there
    // during the test belong to it alone.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());

    {
        frmBack back;
        // A single blank argument ends the process, signalled here by a ProcessEnded exception.
        EXPECT_THROW(back.load({"  "}, "vekframe1"), ProcessEnded);
    }
    {
        // p_iFrmBackOption is static. It is reset to 0 right after load so that later blocks see
        // the default. With option 1, the backdrop stays visible and disabled, painted in the
        // colour checked below.
        frmBack::p_iFrmBackOption = 1;
        frmBack back;
        EXPECT_NO_THROW(back.load({}, "vekframe1"));
        frmBack::p_iFrmBackOption = 0;
        EXPECT_TRUE(back.isVisible());
        EXPECT_FALSE(back.isEnabled());
        EXPECT_EQ(back.palette().color(QPalette::Window), QColor(0, 64, 64));
    }
    {
        frmBack back;
        // "/X" together with the "@  " argument shrinks the backdrop and hides it.
        EXPECT_NO_THROW(back.load({"/X", "@  "}, "vekframe1"));
        EXPECT_TRUE(back.shrunk());
        EXPECT_FALSE(back.isVisible());
    }
    // None of the three starts showed a message through the seam.
    EXPECT_TRUE(fake.shown.empty()) << "silent: no message";

    // Another process of the same program holds the lock: this one ends.
    InstanceLock other;
    // The lock on "vekframe2" is held in this process, so a load under the same name finds it
    // taken and ends.
    ASSERT_EQ(other.acquire("vekframe2"), InstanceLockResult::Acquired);
    frmBack back;
    EXPECT_THROW(back.load({"/X"}, "vekframe2"), ProcessEnded);
    EXPECT_TRUE(fake.shown.empty());
}

TEST(DateEntry, ValuesOfTypedDates)
{
    FakeMessageSeam fake;
    DateEntry date;
    struct Case {
        const char* typed;
        std::int64_t value;
    };
    // The cases are a valid leap day, a 29 February in a non-leap year (-1), an empty box (0), and
    // the era-letter form, which gives the same number as 20240229.
    for (const Case c : {Case{"20240229", 20240229}, Case{"20230229", -1}, Case{"", 0}, Case{"R060229", 20240229}}) {
        // keyClicks appends to the text, so the box is emptied before each case.
        date.clear(); // as a user who empties the box
        QTest::keyClicks(&date, c.typed);
        EXPECT_EQ(date.GetValue(), Amount::fromInt(c.value)) << c.typed;
    }
}

TEST(DateEntry, ShowsTheEraOfEachDateAndKeepsABadTextAsTyped)
{
    FakeMessageSeam fake;
    QWidget window;
    auto* date = new DateEntry(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focusOn(other);

    // 20190430 and 20190501 lie on either side of an era change; unfocused, each date shows in its
    // own era.
    date->SetValue(Amount::fromInt(20190430));
    const QString before = date->text();
    date->SetValue(Amount::fromInt(20190501));
    EXPECT_EQ(before, QString("平成31年 4月30日"));
    EXPECT_EQ(date->text(), QString("令和 1年 5月 1日"));

    // With the focus, the text switches to era letter and digits. A bad date is kept as typed
    // after leaving, and GetValue reports -1.
    focusOn(date);
    EXPECT_EQ(date->text(), QString("R010501")) << "edited in era digits";
    QTest::keyClicks(date, "20230229");
    focusOn(other);
    EXPECT_EQ(date->text(), QString("20230229"));
    EXPECT_EQ(date->GetValue(), Amount::fromInt(-1));

    // An empty Amount clears the text and reads back as an empty Amount.
    date->SetValue(Amount());
    EXPECT_EQ(date->text(), QString());
    EXPECT_EQ(date->GetValue(), Amount());
}

TEST(DateEntry, YearAndYearMonthControlsAndTheRegisteredEra)
{
    FakeMessageSeam fake;
    YearEntry year;
    // Given a full date number, the year control keeps only the year, 2019.
    year.SetValue(Amount::fromInt(20190401)); // a full date number
    EXPECT_EQ(year.GetValue(), Amount::fromInt(2019));
    EXPECT_EQ(year.text(), QString("平成31年"));

    YearMonthEntry month;
    // Registers a further era starting 20300101. 203004 is then year 1, month 4. Month 13 reads
    // back as -1, and "N0105" means era year 1, month 5, which is 203005.
    month.setEraName("新元");
    month.setEraLetter("N");
    month.setEraStart(Amount::fromInt(20300101));
    EXPECT_EQ(month.EraStart(), Amount::fromInt(20300101));
    month.SetValue(Amount::fromInt(203004));
    EXPECT_EQ(month.text(), QString("新元 1年 4月"));
    EXPECT_EQ(month.GetValue(), Amount::fromInt(203004));
    month.SetValue(Amount::fromInt(203013));
    EXPECT_EQ(month.GetValue(), Amount::fromInt(-1));
    month.clear();
    QTest::keyClicks(&month, "N0105");
    EXPECT_EQ(month.GetValue(), Amount::fromInt(203005));
}

TEST(NumericEntry, KeepsToItsMaskAndReportsLeavingWithAChange)
{
    FakeMessageSeam fake;
    QWidget window;
    // Mask "##0.00" with length 6 allows three integer digits and two places.
    auto* rate = new NumericEntry("##0.00", 6, &window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focusOn(other);
    int changes = 0;
    QObject::connect(rate, &NumericEntry::leftChanged, [&] { ++changes; });

    // A stored value with more places than the mask shows is kept exactly.
    const Amount stored = *Amount::parse(u"12.3456");
    rate->setValue(stored);
    EXPECT_EQ(rate->text(), QString("12.35"));
    focusOn(rate);
    EXPECT_EQ(rate->text(), QString("12.35")) << "edited at the mask's places";
    focusOn(other);
    EXPECT_EQ(rate->value(), stored);
    EXPECT_EQ(changes, 0);

    focusOn(rate);
    // "1234.567" becomes "123.56", and leaving with that change emits leftChanged once.
    QTest::keyClicks(rate, "1234.567"); // the fourth integer digit and the third place are refused
    EXPECT_EQ(rate->text(), QString("123.56"));
    focusOn(other);
    EXPECT_EQ(rate->value(), *Amount::parse(u"123.56"));
    EXPECT_EQ(rate->text(), QString("123.56"));
    EXPECT_EQ(changes, 1);

    NumericEntry count("#", 3);
    // Mask "#" allows no sign, so the "-" is refused and the value is 12.
    QTest::keyClicks(&count, "-12");
    EXPECT_EQ(count.value(), Amount::fromInt(12)) << "no sign in a count";
    EXPECT_EQ(count.alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST(NumericEntry, ShowsItsValueGroupedByThousands)
{
    NumericEntry amount("-#,###", 12);
    amount.setValue(Amount::fromInt(201500));
    EXPECT_EQ(amount.text(), QString("201,500"));
    amount.setValue(Amount::fromInt(-1234567));
    EXPECT_EQ(amount.text(), QString("-1,234,567"));
    EXPECT_EQ(amount.value(), Amount::fromInt(-1234567));
}

// The room a line edit gives its text as it paints it: inside its frame and margins.
int textRoom(const QLineEdit& e)
{
    // Builds the same frame option a line edit uses when it paints, then asks the style for the
    // contents rectangle.
    QStyleOptionFrame option;
    option.initFrom(&e);
    option.rect = e.contentsRect();
    option.lineWidth = e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &e);
    option.state |= QStyle::State_Sunken;
    const QRect contents = e.style()->subElementRect(QStyle::SE_LineEditContents, &option, &e);
    // Subtracts a further 2 pixels on each side, the inner horizontal margin the line edit keeps
    // around its text.
    constexpr int kInnerMargin = 2;
    return contents.marginsRemoved(e.textMargins()).width() - 2 * kInnerMargin;
}

TEST(NumericEntry, IsWideEnoughForEverythingItsMaskLetsAClerkType)
{
    struct Case {
        const char* mask;
        int length;
        const char* typed;
        const char* shown;
    };
    // typed is the raw text while editing; shown is the text after leaving. For example,
    // "-99999999999" (12 characters) becomes "-99,999,999,999" (15 characters), and the box must
    // fit both.
    const Case cases[] = {
        {"-#,###", 12, "-99999999999", "-99,999,999,999"},
        {"-#,###", 12, "99999999999", "99,999,999,999"},
        {"#", 3, "999", "999"},
        {"#####", 5, "99999", "99999"},
        {"##0.00", 6, "999.99", "999.99"},
        {"#0.000;#0.000;0", 6, "99.999", "99.999"},
    };
    FakeMessageSeam fake;
    // 0 keeps the default font; 20 points checks that the width follows a larger font.
    for (const int points : {0, 20}) {
        for (const Case& c : cases) {
            QWidget window;
            if (points > 0) {
                QFont big = window.font();
                big.setPointSize(points);
                window.setFont(big);
            }
            auto* row = new QHBoxLayout(&window);
            auto* field = new NumericEntry(c.mask, c.length, &window);
            auto* other = new QLineEdit(&window);
            row->addWidget(field);
            row->addWidget(other);
            row->addStretch(1);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            focusOn(field);
            QTest::keyClicks(field, c.typed);
            EXPECT_EQ(field->text(), QString(c.typed)) << c.mask;
            EXPECT_GE(textRoom(*field), field->fontMetrics().horizontalAdvance(field->text())) << c.mask << " " << points;
            focusOn(other);
            EXPECT_EQ(field->text(), QString(c.shown)) << c.mask;
            EXPECT_GE(textRoom(*field), field->fontMetrics().horizontalAdvance(field->text())) << c.mask << " " << points;
            // A program placing the box itself cannot make it narrower.
            field->setGeometry(0, 0, 40, field->height());
            EXPECT_GE(textRoom(*field), field->fontMetrics().horizontalAdvance(field->text())) << c.mask;
        }
    }
}

TEST(NumericEntry, ADisplayOnlyValueIsReadableAndOutOfTheTabOrder)
{
    FakeMessageSeam fake;
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* first = new NumericEntry("-#,###", 12, &window);
    auto* total = new NumericEntry("-#,###", 12, &window);
    auto* last = new NumericEntry("-#,###", 12, &window);
    for (QWidget* w : {first, total, last}) {
        row->addWidget(w);
    }
    // A display-only box is skipped by Tab, takes no focus from a click, and ignores typed keys.
    // Its text keeps the normal colour even in the disabled palette group.
    total->setDisplayOnly(true);
    total->setValue(Amount::fromInt(1234567));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focusOn(first);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last) << "Tab passes the shown value";
    QTest::mouseClick(total, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), total);
    QTest::keyClicks(total, "9");
    EXPECT_EQ(total->value(), Amount::fromInt(1234567));
    EXPECT_EQ(total->text(), QString("1,234,567"));
    // Drawn in the normal text colour, not the faint one of a switched-off box.
    const QColor normal = QPalette().color(QPalette::Active, QPalette::Text);
    EXPECT_EQ(total->palette().color(QPalette::Active, QPalette::Text), normal);
    EXPECT_EQ(total->palette().color(QPalette::Disabled, QPalette::Text), normal);
    // Switching display-only off restores strong focus and editing.
    total->setDisplayOnly(false);
    EXPECT_EQ(total->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(total->isReadOnly());
}

TEST(NumericEntry, AContextMenuOverAFieldIsNoLeave)
{
    // A right click to paste must not run the field's leave handler (totals, the
    // month default) nor put the shown form in place of the typed text.
    FakeMessageSeam fake;
    QWidget window;
    auto* amount = new NumericEntry("-#,###", 12, &window);
    auto* month = new YearMonthEntry(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int leaves = 0;
    QObject::connect(amount, &NumericEntry::focusLeft, [&] { ++leaves; });
    QObject::connect(month, &DateEntryBase::focusLeft, [&] { ++leaves; });
    // The same check runs on a NumericEntry and a YearMonthEntry. The popup menu must not count as
    // leaving the field: no focusLeft, the text unchanged and nothing selected.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{amount, month}) {
        focusOn(field);
        leaves = 0;
        QTest::keyClicks(field, "1500");
        QMenu menu(field);
        menu.addAction(QStringLiteral("貼り付け"));
        menu.popup(field->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }));
        EXPECT_EQ(field->text(), QString("1500"));
        menu.close();
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->text(), QString("1500"));
        EXPECT_FALSE(field->hasSelectedText()) << "typing goes on where it stopped";
        EXPECT_EQ(leaves, 0) << field->metaObject()->className();
    }
    // The typed "1500" is still the field's value after the menu was opened and closed.
    EXPECT_EQ(amount->value(), Amount::fromInt(1500));
}

TEST(CodeComboBox, KeyFromItemDataAndChoicesFromTheProgramRunTheUsersHandler)
{
    FakeMessageSeam fake;
    CodeComboBox list;
    list.addCodeItem("E4001", "第一小学校", 4001);
    list.addCodeItem("E5002", "第二中学校", 5002);
    // With no current item, currentCode is empty. Items show as "code:name".
    list.setCurrentIndex(-1);
    std::vector<int> handled;
    QObject::connect(&list, &QComboBox::activated, [&](int index) { handled.push_back(index); });

    EXPECT_FALSE(list.currentCode());
    EXPECT_EQ(list.itemText(1), QString("E5002:第二中学校"));
    // chooseCode selects the item carrying the key 5002 and emits activated(1), just as a user's
    // choice would. An unknown code returns false and emits nothing.
    EXPECT_TRUE(list.chooseCode(5002));
    EXPECT_EQ(list.currentCode(), 5002);
    EXPECT_FALSE(list.chooseCode(9999));
    EXPECT_EQ(list.currentIndex(), 1) << "a code in no item leaves the list as it was";
    EXPECT_EQ(handled, std::vector<int>{1});

    // Type-ahead by code, with or without the leading letter.
    QTest::keyClicks(&list, "4001");
    EXPECT_EQ(list.currentCode(), 4001);
    EXPECT_EQ(list.typeAhead("e50"), 1);
    EXPECT_EQ(handled.back(), 1) << "type-ahead runs the handler of a choice";
}
