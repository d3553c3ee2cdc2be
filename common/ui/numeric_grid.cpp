#include "numeric_grid.h"

#include <QGridLayout>

namespace vek::ui {

NumericEntry* makeNumericBox(const FieldSpec& spec, QWidget* parent)
{
    auto* e = new NumericEntry(QString::fromLatin1(spec.mask), spec.length, parent);
    e->setObjectName(QString::fromLatin1(spec.control));
    // The box sizes itself for the widest value its mask takes.
    if (spec.kind == FieldKind::Total) {
        e->setDisplayOnly(true); // shown readable, never typed, out of the tab order
    }
    if (spec.kind == FieldKind::Hidden) {
        e->hide();
    }
    return e;
}

NumericGrid::NumericGrid(FieldTable fields, int columns, QWidget* parent)
    : QWidget(parent), fields_(fields), boxes_(fields.size(), nullptr), labels_(fields.size(), nullptr)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(2); // the widest rows fit a 1024 x 768 screen
    g->setVerticalSpacing(0);
    int cell = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& spec = fields[i];
        if (spec.kind == FieldKind::Hidden) {
            boxes_[i] = makeNumericBox(spec, this);
            continue;
        }
        const int row = (cell / columns) * 2;
        const int column = cell % columns;
        ++cell;
        if (spec.control == nullptr || spec.control[0] == '\0') {
            continue;
        }
        labels_[i] = new QLabel(QString::fromUtf8(spec.label), this);
        boxes_[i] = makeNumericBox(spec, this);
        g->addWidget(labels_[i], row, column);
        g->addWidget(boxes_[i], row + 1, column);
        if (spec.kind == FieldKind::Amount) {
            const int index = static_cast<int>(i);
            connect(boxes_[i], &NumericEntry::leftChanged, this, [this, index] { emit amountLeftChanged(index); });
        }
    }
}

NumericGrid::~NumericGrid()
{
    // The box holding the focus loses it while the grid goes: no handler runs then.
    for (NumericEntry* b : boxes_) {
        if (b) {
            QObject::disconnect(b, nullptr, this, nullptr);
        }
    }
}

NumericEntry* NumericGrid::box(const QString& control) const
{
    const int i = fieldIndex(fields_, control);
    return i < 0 ? nullptr : boxes_[static_cast<std::size_t>(i)];
}

FieldValues NumericGrid::values() const
{
    FieldValues v(boxes_.size());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i]) {
            v[i] = boxes_[i]->value();
        }
    }
    return v;
}

void NumericGrid::setValues(const FieldValues& values)
{
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i]) {
            boxes_[i]->setValue(i < values.size() ? values[i] : Amount());
        }
    }
}

void NumericGrid::clear()
{
    setValues({});
}

} // namespace vek::ui
