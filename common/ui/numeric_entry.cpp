#include "numeric_entry.h"

#include "readable_text.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

namespace vek::ui {
namespace {

// Keeps a typed text inside the field's mask and length.
class MaskValidator : public QValidator {
public:
    MaskValidator(const NumericEntryFormat& format, const bool& showing, QObject* parent)
        : QValidator(parent), format_(format), showing_(showing)
    {}

    State validate(QString& input, int& pos) const override
    {
        if (showing_) {
            return Acceptable; // the control's own shown form (with its commas) stays as it is
        }
        const QString plain = NumericEntryFormat::normalizeTyped(input);
        if (!format_.acceptsWhileTyping(plain)) {
            return Invalid;
        }
        if (plain != input) {
            pos = std::min(pos, static_cast<int>(plain.size()));
            input = plain;
        }
        return Acceptable;
    }

private:
    const NumericEntryFormat& format_;
    const bool& showing_;
};

// The widest texts the field can show: the largest value a clerk can type, shown
// and in its edit form, with and without the sign.
QStringList widestTexts(const NumericEntryFormat& format)
{
    QString digits(format.integerDigits(), QLatin1Char('9'));
    if (format.decimals() > 0) {
        digits += QLatin1Char('.') + QString(format.decimals(), QLatin1Char('9'));
    }
    const Amount largest = Amount::parse(digits).value_or(Amount());
    QStringList texts{format.display(largest), format.edit(largest)};
    if (format.allowsNegative()) {
        texts << format.display(-largest) << format.edit(-largest);
    }
    return texts;
}

} // namespace

NumericEntry::NumericEntry(QWidget* parent) : NumericEntry(QStringLiteral("#"), 9, parent)
{}

NumericEntry::NumericEntry(const QString& mask, int length, QWidget* parent) : EntryField(parent), format_(mask, length)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setValidator(new MaskValidator(format_, showing_, this));
    connect(this, &QLineEdit::textChanged, this, &NumericEntry::onEdited);
    showValue();
    fitWidth();
}

void NumericEntry::setMask(const QString& mask, int length)
{
    format_ = NumericEntryFormat(mask, length);
    showValue();
    fitWidth();
}

void NumericEntry::setDisplayOnly(bool on)
{
    displayOnly_ = on;
    setReadOnly(on);
    setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
    if (!on) {
        setPalette(QPalette()); // the colours of the surroundings again
        return;
    }
    // The face of a shown value: the window's colour behind text in full contrast.
    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, p.color(QPalette::Active, QPalette::Window));
    }
    setPalette(p);
    keepTextReadableWhenOff(this);
}

int NumericEntry::widthForMask() const
{
    const QFontMetrics metrics = fontMetrics();
    int text = 0;
    for (const QString& t : widestTexts(format_)) {
        text = std::max(text, metrics.horizontalAdvance(t));
    }
    // As the line edit measures itself: its text margins, its frame, the caret.
    constexpr int kInnerMargin = 2; // on each side, inside the frame
    const QMargins tm = textMargins();
    const QMargins cm = contentsMargins();
    const int width = text + 2 * kInnerMargin + 1 + tm.left() + tm.right() + cm.left() + cm.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, metrics.height()), this).width();
}

void NumericEntry::fitWidth()
{
    setMinimumWidth(widthForMask());
    updateGeometry();
}

QSize NumericEntry::sizeHint() const
{
    QSize s = EntryField::sizeHint();
    s.setWidth(widthForMask());
    return s;
}

QSize NumericEntry::minimumSizeHint() const
{
    QSize s = EntryField::minimumSizeHint();
    s.setWidth(widthForMask());
    return s;
}

void NumericEntry::changeEvent(QEvent* event)
{
    EntryField::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitWidth();
    }
}

void NumericEntry::setValue(Amount value)
{
    value_ = value;
    showValue();
}

void NumericEntry::showValue()
{
    showText(hasFocus() ? format_.edit(value_) : format_.display(value_));
}

void NumericEntry::showText(const QString& text)
{
    showing_ = true;
    setText(text);
    showing_ = false;
}

void NumericEntry::onEdited(const QString& text)
{
    if (showing_) {
        return; // a shown value stays exact, whatever the mask shows of it
    }
    if (const auto parsed = format_.parse(text)) {
        value_ = *parsed;
    }
}

void NumericEntry::entering()
{
    focusValue_ = value_;
    showText(format_.edit(value_));
}

void NumericEntry::leaving()
{
    showText(format_.display(value_));
}

void NumericEntry::left()
{
    if (value_ != focusValue_) {
        emit leftChanged(focusValue_, value_);
    }
}

} // namespace vek::ui
