#include "form_layout.h"

#include "numeric_entry.h"

#include <QStringList>
#include <QVBoxLayout>

namespace vek::ui {
namespace {

// The width of a box of that many characters.
int boxWidth(int characters)
{
    return 24 + 10 * characters;
}

} // namespace

QLabel* captionLabel(const QString& text, QWidget* parent, Qt::Alignment alignment, int minimumWidth)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (minimumWidth > 0) {
        label->setMinimumWidth(minimumWidth);
    }
    return label;
}

QLabel* placedLabel(const QString& text, const QRect& place, QWidget* parent, Qt::Alignment alignment)
{
    QLabel* label = captionLabel(text, parent, alignment);
    label->setGeometry(place);
    return label;
}

QLabel* verticalCaption(const QString& text, QWidget* parent)
{
    QStringList chars;
    for (QChar c : text) {
        chars.append(QString(c));
    }
    auto* label = new QLabel(chars.join(u'\n'), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void makePanelLabel(QLabel* label, int minimumWidth)
{
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMinimumWidth(minimumWidth);
}

QLabel* panelLabel(const QString& text, QWidget* parent, int minimumWidth)
{
    auto* label = new QLabel(text, parent);
    makePanelLabel(label, minimumWidth);
    return label;
}

QLabel* placedHeading(const QString& text, const QRect& place, QWidget* parent, HeadingLook look)
{
    QLabel* label = placedLabel(text, place, parent, Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    if (look == HeadingLook::Inverted) {
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #000080; }"));
    }
    return label;
}

QFrame* namedFrame(const QString& name, QWidget* parent, QFrame::Shape shape)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(shape);
    return frame;
}

QFrame* titledFrame(const QString& name, const QString& title, QWidget* parent, QHBoxLayout*& row)
{
    QFrame* frame = namedFrame(name, parent);
    auto* lines = new QVBoxLayout(frame);
    lines->addWidget(captionLabel(title, frame));
    row = new QHBoxLayout();
    lines->addLayout(row);
    return frame;
}

QLineEdit* readOnlyBox(const QString& name, int width, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFixedWidth(width);
    return box;
}

QLineEdit* textBox(const QString& name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setFixedWidth(boxWidth(maxLength));
    return box;
}

NumericEntry* numericBox(const QString& name, const QString& mask, int length, QWidget* parent)
{
    auto* box = new NumericEntry(mask, length, parent);
    box->setObjectName(name);
    box->setFixedWidth(boxWidth(length));
    return box;
}

} // namespace vek::ui
