#include "window_test_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QTableView>
#include <QTreeView>
#include <QString>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTest>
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
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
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
    ASSERT_EQ(QApplication::focusWidget(), widget);
}

bool drawnFocused(const QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    return widget->hasFocus() && widget->window()->isActiveWindow() && option.state.testFlag(QStyle::State_HasFocus)
           && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

bool drawnInFullContrast(const QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget); // the colour group the widget is drawn in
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
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    for (int i = 0; i < box->count(); ++i) {
        if (!holdsText(box, field.width(), box->itemText(i))) {
            return false;
        }
    }
    // Not cut by an area around it.
    for (QWidget* w = box; w != window; w = w->parentWidget()) {
        const QRect inParent(w->mapTo(w->parentWidget(), QPoint(0, 0)), w->size());
        if (!w->parentWidget()->rect().contains(inParent)) {
            return false;
        }
    }
    return true;
}

bool holdsText(const QWidget* widget, int width, const QString& text)
{
    return widget->fontMetrics().horizontalAdvance(text) <= width;
}

namespace {

bool columnsHoldTexts(const QAbstractItemView& view, const QHeaderView& header)
{
    bool whole = true;
    for (int c = 0; c < view.model()->columnCount(view.rootIndex()); ++c) {
        const int need = std::max(view.sizeHintForColumn(c), header.sectionSizeHint(c));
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
