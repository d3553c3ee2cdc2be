#include "date_entry.h"

namespace vek::ui {

DateEntryBase::DateEntryBase(DateKind kind, QWidget* parent) : EntryField(parent), kind_(kind)
{
    setMaxLength(16);
    connect(this, &QLineEdit::textChanged, this, &DateEntryBase::onEdited);
}

Amount DateEntryBase::GetValue() const
{
    return Amount::fromInt(value_);
}

void DateEntryBase::SetValue(Amount value)
{
    const std::int64_t v = value.isOverflow() ? -1 : value.floorInt();
    refDate_ = 0;
    badText_.clear();
    if (v <= 0) {
        value_ = 0;
    } else if (kind_ == DateKind::Year) {
        if (isCalendarDate(v)) {
            value_ = v / 10000;
            refDate_ = static_cast<int>(v);
        } else if (v <= 9999) {
            value_ = v;
        } else {
            value_ = -1;
        }
    } else {
        const bool ok = kind_ == DateKind::Date ? isCalendarDate(v) : isCalendarMonth(v);
        value_ = ok ? v : -1;
    }
    if (value_ < 0) {
        badText_ = QString::number(v);
    }
    showValue();
}

void DateEntryBase::setEraName(const QString& name)
{
    eraName_ = name;
    rebuildCalendar();
}

void DateEntryBase::setEraLetter(const QString& letter)
{
    eraLetter_ = letter;
    rebuildCalendar();
}

void DateEntryBase::setEraStart(Amount start)
{
    const std::int64_t v = start.isOverflow() ? 0 : start.floorInt();
    eraStart_ = isCalendarDate(v) ? static_cast<int>(v) : 0;
    rebuildCalendar();
}

void DateEntryBase::rebuildCalendar()
{
    calendar_ = EraCalendar();
    if (eraStart_ != 0 && !eraName_.trimmed().isEmpty()) {
        calendar_.registerNewest(eraName_, eraLetter_, eraStart_);
    }
    if (!hasFocus()) {
        showValue();
    }
}

void DateEntryBase::showValue()
{
    showing_ = true;
    if (value_ < 0) {
        setText(badText_);
    } else if (hasFocus()) {
        setText(editDateEntry(value_, kind_, calendar_, refDate_));
    } else {
        setText(displayDateEntry(value_, kind_, calendar_, refDate_));
    }
    showing_ = false;
}

void DateEntryBase::onEdited(const QString& text)
{
    if (showing_) {
        return;
    }
    value_ = parseDateEntry(text, kind_, calendar_);
    refDate_ = 0;
    badText_ = value_ < 0 ? text : QString();
}

} // namespace vek::ui
