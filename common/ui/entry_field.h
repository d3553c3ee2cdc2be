#pragma once

// The focus and key rules that every entry box of the system shares: on entering,
// the box shows its edit form with everything selected; on leaving, it shows its
// value by its own form; Enter moves to the next field; the box's own context menu
// is neither a leave nor an entry. Entered by a mouse click, the box keeps its
// value selected after the click, as when it is entered from the keyboard.

#include <QLineEdit>

namespace vek::ui {

class EntryField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void focusEntered(); // GotFocus
    void focusLeft();    // LostFocus, after the typed text is taken

protected:
    // Called as the field is entered, before the text is selected.
    virtual void entering() {}
    // Called as the field is left, before focusLeft.
    virtual void leaving() {}
    // Called after focusLeft.
    virtual void left() {}

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Set by an entry through a mouse click, until that click's release.
    bool selectAfterClick_ = false;
};

} // namespace vek::ui
