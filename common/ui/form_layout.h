#pragma once

// The small pieces every window builds its fields from: captions, framed areas,
// named and placed controls, the boxes of the field rows. One look for every
// program; a window uses these rather than helpers of its own.

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>

namespace vek::ui {

class NumericEntry;

// A caption, vertically centred, aligned left (or as given); a minimum width
// keeps short captions of a column equally wide.
QLabel* captionLabel(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft,
                     int minimumWidth = 0);
// A caption at a fixed place of a window laid out by coordinates.
QLabel* placedLabel(const QString& text, const QRect& place, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft);
// A narrow caption written top to bottom, one character a line.
QLabel* verticalCaption(const QString& text, QWidget* parent);
// The raised panel caption of a row of fields (the finance export's rows).
QLabel* panelLabel(const QString& text, QWidget* parent, int minimumWidth = 150);
void makePanelLabel(QLabel* label, int minimumWidth = 150);

// The look of a heading over a group of fields.
enum class HeadingLook {
    Boxed,    // centred in a thin box
    Inverted, // centred in a thin box, white on navy
};
// A heading over a group of fields, at a fixed place of a window laid out by coordinates.
QLabel* placedHeading(const QString& text, const QRect& place, QWidget* parent, HeadingLook look = HeadingLook::Boxed);

// A framed area with its control name (tests reach it by that name).
QFrame* namedFrame(const QString& name, QWidget* parent, QFrame::Shape shape = QFrame::StyledPanel);
// A framed area with its control name, its title on the first line and below it
// the row (given back in row) that takes its controls.
QFrame* titledFrame(const QString& name, const QString& title, QWidget* parent, QHBoxLayout*& row);

// The control with its control name, returned for chaining.
template <class Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}
// The control with its control name, at a fixed place.
template <class Control>
Control* placed(Control* control, const char* name, const QRect& place)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

// A read-only text box of a fixed width (headings of a detail view).
QLineEdit* readOnlyBox(const QString& name, int width, QWidget* parent);
// A text box that takes up to maxLength characters, as wide as they need.
QLineEdit* textBox(const QString& name, int maxLength, QWidget* parent);
// An amount box with its mask and length, as wide as its length needs.
NumericEntry* numericBox(const QString& name, const QString& mask, int length, QWidget* parent);

} // namespace vek::ui
