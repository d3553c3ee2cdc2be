/*
 * Drives and inspects Qt windows for tests. Keys and typing go through QTest like real input.
 * Drawing checks read the flags and colours that QStyleOption::initFrom gives a widget. The layout
 * checks first activate the layout and process events, so geometry is current before they measure.
 * Every width check comes down to holdsText, which compares a font's horizontal advance with a
 * pixel room. Several checks also report the measured sizes through ADD_FAILURE while returning
 * false.
 */
#include "window_test_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace vek::testing {

bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void pressPfKey(QWidget* window, int number, Qt::KeyboardModifiers modifiers)
{
    // The key goes to the focused widget, as a real key would; when nothing has the focus, the
    // window gets it.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    // F1 to F12 are consecutive Qt key codes, so number 6 gives Key_F1 + 5, which is Key_F6.
    QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_F1 + number - 1), modifiers);
}

void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

void focusOn(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    // A failed ASSERT here returns from this function only, and the calling test goes on after the
    // failure is recorded.
    ASSERT_EQ(QApplication::focusWidget(), widget);
}

bool drawnFocused(const QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    // Both state flags come from initFrom, so a widget that has the focus but lacks the
    // keyboard-focus-change flag counts as not drawn focused.
    return widget->hasFocus() && widget->window()->isActiveWindow() && option.state.testFlag(QStyle::State_HasFocus)
        && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

bool drawnInFullContrast(const QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget); // the colour group the widget is drawn in
    // The colour group that initFrom picked, which differs for a disabled or inactive widget, is
    // compared with the Active group, so greyed-out text fails.
    const QPalette normal = QApplication::palette(widget);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        if (option.palette.color(role) != normal.color(QPalette::Active, role)) {
            return false;
        }
    }
    return true;
}

bool showsWholeItems(QComboBox* box)
{
    QWidget* window = box->window();
    if (QLayout* layout = window->layout()) {
        layout->activate();
    }
    QCoreApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The edit field's rect is used, not the whole box, because the arrow takes part of the box's
    // width.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i) {
        if (!holdsText(box, field.width(), box->itemText(i))) {
            return false;
        }
    }
    // Not cut by an area around it.
    for (QWidget* w = box; w != window; w = w->parentWidget()) {
        // Each step checks a widget's rect inside its parent, up to the window, so a box clipped
        // by any enclosing panel fails.
        const QRect inParent(w->mapTo(w->parentWidget(), QPoint(0, 0)), w->size());
        if (!w->parentWidget()->rect().contains(inParent)) {
            return false;
        }
    }
    return true;
}

bool holdsText(const QWidget* widget, int width, const QString& text)
{
    // Equality counts as fitting: 80 px of text in 80 px of room holds.
    return widget->fontMetrics().horizontalAdvance(text) <= width;
}

namespace {

void layOut(QWidget* window)
{
    if (QLayout* layout = window->layout()) {
        layout->activate();
    }
    QCoreApplication::processEvents();
}

QString describe(const QWidget* w)
{
    // The class name stands in when there is no object name, and a label's or button's text is
    // appended so the widget can be found.
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        name += QStringLiteral(" \"%1\"").arg(label->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        name += QStringLiteral(" \"%1\"").arg(button->text());
    }
    return name;
}

// The width the widget's own text has, 0 for a widget without a text of its own.
int textWidthRoom(const QWidget* w, QString* text)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        *text = label->text();
        // For example, a contents width of 100, a margin of 2 and an indent of -1 give 100 - 4 - 0
        // = 96, since a negative indent counts as none.
        return label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        *text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The room is the style's contents rect for this text, which leaves out the button's bevel
        // and padding.
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    // With zero room the text stays empty, which splits into one empty line of width 0, so
    // holdsText passes and nothing is reported.
    return 0;
}

} // namespace

bool fitsSmallScreenWithFrame(QWidget* window)
{
    layOut(window);
    // Never less than its layout needs, whatever a placement did to it.
    const QSize size = window->size().expandedTo(window->minimumSizeHint());
    // For example, a 1000 x 700 window takes 1016 x 748 with its frame, which fits 1024 x 768.
    const QSize outer = size + QSize(2 * kFrameBorder, kTitleBarHeight + 2 * kFrameBorder);
    if (outer.width() <= kSmallScreenWidth && outer.height() <= kSmallScreenHeight) {
        return true;
    }
    ADD_FAILURE() << "the window of " << size.width() << " x " << size.height() << " takes " << outer.width() << " x "
                  << outer.height() << " with its frame";
    return false;
}

QStringList cutWidgets(QWidget* window)
{
    layOut(window);
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window)) {
            continue; // a list's popup, a hidden box
        }
        const QRect area = w->parentWidget()->rect();
        // Geometry is in parent coordinates, and the parent's own rect starts at 0,0, so both are
        // in the same frame.
        if (!area.contains(w->geometry())) {
            cut << QStringLiteral("%1 at (%2, %3) %4 x %5 sticks out of %6 x %7")
                       .arg(describe(w))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(area.width())
                       .arg(area.height());
        }
        QString text;
        const int room = textWidthRoom(w, &text);
        // Each line of a multi-line caption is measured on its own against the same room.
        for (const QString& line : text.split(u'\n')) {
            if (!holdsText(w, room, line)) {
                cut << QStringLiteral("%1 has %2 px for a text of %3 px")
                           .arg(describe(w))
                           .arg(room)
                           .arg(w->fontMetrics().horizontalAdvance(line));
            }
        }
    }
    return cut;
}

namespace {

bool columnsHoldTexts(const QAbstractItemView& view, const QHeaderView& header)
{
    bool whole = true;
    for (int c = 0; c < view.model()->columnCount(view.rootIndex()); ++c) {
        // A column needs the larger of its visible rows' widest content and its header title.
        const int need = std::max(view.sizeHintForColumn(c), header.sectionSizeHint(c));
        // Hidden columns are skipped, and every narrow column is reported before the result is
        // returned.
        if (!header.isSectionHidden(c) && header.sectionSize(c) < need) {
            ADD_FAILURE() << "column " << c << " is " << header.sectionSize(c) << " wide, its texts need " << need;
            whole = false;
        }
    }
    return whole;
}

} // namespace

bool columnsShowWholeTexts(QTableView* table)
{
    return columnsHoldTexts(*table, *table->horizontalHeader());
}

bool columnsShowWholeTexts(QTreeView* tree)
{
    return columnsHoldTexts(*tree, *tree->header());
}

} // namespace vek::testing
