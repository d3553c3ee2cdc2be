// The numeric entry control: its mask, what it shows, its width, display-only
// values and the leave handler.

#include "date_entry.h"
#include "fake_message_seam.h"
#include "numeric_entry.h"
#include "qt_print_to.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;
using vek::testing::focusOn;

namespace {

TEST(NumericEntry, KeepsToItsMaskAndReportsLeavingWithAChange)
{
    FakeMessageSeam fake;
    QWidget window;
    // Mask "##0.00" allows at most three integer digits and two decimal places.
    auto* rate = new NumericEntry("##0.00", 6, &window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focusOn(other);
    int changes = 0;
    // Counts only leaves that changed the value; the checks below expect zero after an unedited
    // visit and one after typing.
    QObject::connect(rate, &NumericEntry::leftChanged, [&] { ++changes; });

    // A stored value with more places than the mask shows is kept exactly.
    const Amount stored = *Amount::parse(u"12.3456");
    // The text is rounded to the mask's two places, so 12.3456 shows as 12.35, while value() keeps
    // all four places.
    rate->setValue(stored);
    EXPECT_EQ(rate->text(), QString("12.35"));
    focusOn(rate);
    EXPECT_EQ(rate->text(), QString("12.35")) << "edited at the mask's places";
    focusOn(other);
    // Entering and leaving without typing must not replace the stored value with the rounded 12.35
    // the box showed.
    EXPECT_EQ(rate->value(), stored);
    EXPECT_EQ(changes, 0);

    focusOn(rate);
    // Keys go into the text "12.35" that focusOn left in place, and the result is still "123.56":
    // "1","2","3" fill the integer part, "4" is refused, ".","5","6" fill the places and "7" is
    // refused.
    QTest::keyClicks(rate, "1234.567"); // the fourth integer digit and the third place are refused
    EXPECT_EQ(rate->text(), QString("123.56"));
    focusOn(other);
    EXPECT_EQ(rate->value(), *Amount::parse(u"123.56"));
    EXPECT_EQ(rate->text(), QString("123.56"));
    // Only this typed visit counts; the first, unedited visit left the count at zero.
    EXPECT_EQ(changes, 1);

    // No parent and never shown: key clicks go straight to the widget without a focus change.
    NumericEntry count("#", 3);
    // The minus is refused because the mask has no "-", so only "12" is kept.
    QTest::keyClicks(&count, "-12");
    EXPECT_EQ(count.value(), Amount::fromInt(12)) << "no sign in a count";
    EXPECT_EQ(count.alignment() & Qt::AlignRight, Qt::AlignRight);
}

// Entered by a mouse click, a box selects its value as it does from the keyboard,
// so that what is typed replaces it (a full one-digit box would refuse it otherwise);
// a second click in the box then places the caret as usual.
TEST(NumericEntry, AClickIntoTheBoxSelectsItsValueSoTypingReplacesIt)
{
    FakeMessageSeam fake;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // A one-character box: once it holds "6", a typed digit would be refused unless the "6" is
    // selected.
    auto* months = new NumericEntry("#", 1);
    auto* amount = new NumericEntry("-#,###", 12);
    auto* other = new QLineEdit;
    layout->addWidget(months);
    layout->addWidget(amount);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    months->setValue(Amount::fromInt(6));
    amount->setValue(Amount::fromInt(12345));

    focusOn(other);
    // Focus arrives by mouse, not by Tab, so the box itself has to select its value.
    QTest::mouseClick(months, Qt::LeftButton, {}, months->rect().center());
    ASSERT_TRUE(months->hasFocus());
    EXPECT_EQ(months->selectedText(), QString("6"));
    QTest::keyClicks(months, "3");
    EXPECT_EQ(months->text(), QString("3")) << "the typed digit replaces the value";

    // Clicks near the left edge, away from the text's centre.
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(4, amount->height() / 2));
    // While focused the box shows its edit form without the thousands separator, so the selection
    // is "12345" and not "12,345".
    EXPECT_EQ(amount->selectedText(), QString("12345"));
    // The same click again, now in a box that already has the focus.
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(4, amount->height() / 2));
    EXPECT_TRUE(amount->selectedText().isEmpty()) << "a click in the entered box places the caret";
}

TEST(NumericEntry, ShowsItsValueGroupedByThousands)
{
    NumericEntry amount("-#,###", 12);
    // 201500 is grouped as "201,500" when shown.
    amount.setValue(Amount::fromInt(201500));
    EXPECT_EQ(amount.text(), QString("201,500"));
    amount.setValue(Amount::fromInt(-1234567));
    EXPECT_EQ(amount.text(), QString("-1,234,567"));
    // Parsing the grouped text gives back the same number, sign included.
    EXPECT_EQ(amount.value(), Amount::fromInt(-1234567));
}

// The room a line edit gives its text as it paints it: inside its frame and margins.
int textRoom(const QLineEdit& e)
{
    // Rebuilds the style option much as a line edit sets it up for painting, so the style reports
    // the same text rectangle.
    QStyleOptionFrame option;
    option.initFrom(&e);
    option.rect = e.contentsRect();
    option.lineWidth = e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &e);
    option.state |= QStyle::State_Sunken;
    const QRect contents = e.style()->subElementRect(QStyle::SE_LineEditContents, &option, &e);
    constexpr int kInnerMargin = 2;
    // Takes off the widget's text margins and a further 2 pixels on each side.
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
    // typed is the edit form and fills the mask's full length; shown is the display form, which
    // can be wider: "-99999999999" has 12 characters but "-99,999,999,999" has 15.
    const Case cases[] = {
        {"-#,###", 12, "-99999999999", "-99,999,999,999"},
        {"-#,###", 12, "99999999999", "99,999,999,999"},
        {"#", 3, "999", "999"},
        {"#####", 5, "99999", "99999"},
        {"##0.00", 6, "999.99", "999.99"},
        {"#0.000;#0.000;0", 6, "99.999", "99.999"},
    };
    FakeMessageSeam fake;
    // 0 keeps the default font; 20 points checks that the width follows the font.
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
            // Every typed character must be accepted, or the width check would measure a shorter
            // text.
            EXPECT_EQ(field->text(), QString(c.typed)) << c.mask;
            EXPECT_GE(textRoom(*field), field->fontMetrics().horizontalAdvance(field->text()))
                << c.mask << " " << points;
            focusOn(other);
            // Leaving switches to the display form, here with grouping, which is the widest text
            // the box must hold.
            EXPECT_EQ(field->text(), QString(c.shown)) << c.mask;
            EXPECT_GE(textRoom(*field), field->fontMetrics().horizontalAdvance(field->text()))
                << c.mask << " " << points;
            // A program placing the box itself cannot make it narrower.
            field->setGeometry(0, 0, 40, field->height());
            // The geometry was forced to 40 pixels, yet the text must still fit.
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
    // Display-only is set before the window shows, so the tab order check below sees it from the
    // start.
    total->setDisplayOnly(true);
    total->setValue(Amount::fromInt(1234567));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focusOn(first);
    QTest::keyClick(first, Qt::Key_Tab);
    // Tab from first skips total and lands on last.
    EXPECT_EQ(QApplication::focusWidget(), last) << "Tab passes the shown value";
    QTest::mouseClick(total, Qt::LeftButton);
    // A mouse click must not give it focus either.
    EXPECT_NE(QApplication::focusWidget(), total);
    // Keys sent straight to the widget do not change the value or the text.
    QTest::keyClicks(total, "9");
    EXPECT_EQ(total->value(), Amount::fromInt(1234567));
    EXPECT_EQ(total->text(), QString("1,234,567"));
    // Drawn in the normal text colour, not the faint one of a switched-off box.
    const QColor normal = QPalette().color(QPalette::Active, QPalette::Text);
    // Both the active and the disabled text colour equal the application's normal active text
    // colour.
    EXPECT_EQ(total->palette().color(QPalette::Active, QPalette::Text), normal);
    EXPECT_EQ(total->palette().color(QPalette::Disabled, QPalette::Text), normal);
    total->setDisplayOnly(false);
    // Turning display-only off gives back StrongFocus and editing.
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
    // Both field types count into the same counter, which is reset for each.
    QObject::connect(month, &DateEntryBase::focusLeft, [&] { ++leaves; });
    // Runs the same sequence for a numeric box and a year-month box.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{amount, month}) {
        focusOn(field);
        // Reset after focusing, so a leave from the field focused before is not counted.
        leaves = 0;
        QTest::keyClicks(field, "1500");
        QMenu menu(field);
        // Any action is enough; the menu only has to open as a popup over the field.
        menu.addAction(QStringLiteral("貼り付け"));
        menu.popup(field->mapToGlobal(QPoint(0, 0)));
        // Waits until the menu is the active popup, which is when focus would otherwise be seen as
        // leaving.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }));
        // While the menu is open the text stays as typed, not reformatted to a display form.
        EXPECT_EQ(field->text(), QString("1500"));
        menu.close();
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->text(), QString("1500"));
        EXPECT_FALSE(field->hasSelectedText()) << "typing goes on where it stopped";
        EXPECT_EQ(leaves, 0) << field->metaObject()->className();
    }
    // The typed "1500" still reads as 1500 even though the field was never left.
    EXPECT_EQ(amount->value(), Amount::fromInt(1500));
}

} // namespace
