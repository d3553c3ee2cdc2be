#pragma once

// The type-ahead code box over a staff or department list: a digit typed in the
// list (or "E" in the department list) opens a small box over it holding that
// character; Enter in the list opens it with the current item's code selected.
// As the code is typed the list follows it, and once an item matches the box
// closes back onto the list. The box takes digits only (and "E" for the
// department list, a lower-case e becoming "E"); Enter, Tab or a click
// elsewhere also close it onto the list.

#include "code_box_find.h"

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;

namespace vek900 {

class CodeBox : public QObject {
    Q_OBJECT
public:
    CodeBox(CodeList kind, QComboBox* list, QLineEdit* box);

    // Shows the box over the list and gives it the focus (prsSyozokInput / prsSyokcdInput).
    void open();
    // Index of the item whose code the text is, -1 when none (prfSyozokFind / prfSyokcdFind).
    // A match gives the focus back to the list.
    int find(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the list shows the name after the code and ":", in the list's own coordinates.
    int nameStart() const;

    bool listKey(QEvent* event);
    bool boxKey(QEvent* event);
    void boxText(); // the pending key, or the list's current code all selected
    void boxFocusOut(QEvent* event);
    void edited(const QString& text);

    CodeList kind_;
    QComboBox* list_;
    QLineEdit* box_;
    QString pending_; // the key typed in the list that opened the box
};

} // namespace vek900
