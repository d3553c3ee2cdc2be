#pragma once

// The numeric entry control (nu1…/num… fields): a right-aligned box that holds a
// fixed-point value under a mask and length (see numeric_entry_format.h).
//
//   auto* f = new vek::ui::NumericEntry(QStringLiteral("-#,###"), 12, body());
//   f->setValue(vek::Amount::fromInt(1000));   // shows "1,000"
//   f->value();                                // the value, also while it is typed
//   f->setEnabled(false);
//   connect(f, &NumericEntry::leftChanged, this, [this] { prsKeisan(); });
//
// Editing: on focus the box shows the plain number, all selected; typing keeps to
// the mask (sign only where allowed, integer digits and decimal places as the
// length gives; full-width digits are taken). Enter moves to the next field. On
// leaving, the box shows the value by its mask. A value set from the program is
// kept exactly as given, even when the mask shows fewer places, until the user
// types a new one.
//
// Width: the box is at least wide enough for the widest value its mask and length
// let a clerk type, shown with its grouping ("-99,999,999,999" under "-#,###", 12);
// layouts give it that width.
//
// Display-only (totals and other computed values): setDisplayOnly(true) keeps the
// value in full contrast while the box takes neither the focus nor typing.

#include "amount.h"
#include "numeric_entry_format.h"

#include "entry_field.h"

namespace vek::ui {

class NumericEntry : public EntryField {
    Q_OBJECT
public:
    explicit NumericEntry(QWidget* parent = nullptr);
    NumericEntry(const QString& mask, int length, QWidget* parent = nullptr);

    void setMask(const QString& mask, int length);
    const NumericEntryFormat& format() const { return format_; }

    // Shown, never typed: out of the tab order, no caret, drawn readable.
    void setDisplayOnly(bool on);
    bool isDisplayOnly() const { return displayOnly_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    Amount value() const { return value_; }
    void setValue(Amount value);

signals:
    void leftChanged(vek::Amount before, vek::Amount now); // LostFocus with a changed value

protected:
    void changeEvent(QEvent* event) override;
    void entering() override;
    void leaving() override;
    void left() override;

private:
    void onEdited(const QString& text);
    void showValue();
    void showText(const QString& text);
    void fitWidth();
    int widthForMask() const;

    NumericEntryFormat format_;
    Amount value_;
    Amount focusValue_;
    bool showing_ = false; // the control itself is writing its text
    bool displayOnly_ = false;
};

} // namespace vek::ui
