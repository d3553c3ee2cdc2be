#include "entry_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vek::ui {

void EntryField::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason) {
        // Back from the field's own context menu: it never left.
        QLineEdit::focusInEvent(event);
        return;
    }
    entering();
    QLineEdit::focusInEvent(event);
    selectAll();
    // The click that entered the box would otherwise put the caret where it fell.
    selectAfterClick_ = event->reason() == Qt::MouseFocusReason;
    emit focusEntered();
}

void EntryField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    selectAfterClick_ = false;
    if (event->reason() == Qt::PopupFocusReason) {
        return; // a context menu over the field: the field is not left
    }
    leaving();
    emit focusLeft();
    left();
}

void EntryField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (selectAfterClick_) {
        selectAll();
    }
}

void EntryField::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selectAfterClick_) {
        selectAfterClick_ = false;
        selectAll();
    }
}

void EntryField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vek::ui
