#pragma once

// A grid of numeric boxes built from a field table (common/core field_table.h):
// each cell a caption over its box, `columns` cells a row, the focus running
// row by row in table order. A spec without a control name leaves its cell
// empty; Total boxes are disabled (shown, never typed); Hidden boxes exist and
// hold values but are never shown.
//
//   auto* grid = new vek::ui::NumericGrid(kTeateFields, 7, fraTeate);
//   connect(grid, &vek::ui::NumericGrid::amountLeftChanged, this, [this] { prsKeisan(); });
//   grid->setValues(values);            // one value per field, in table order
//   grid->values();
//   grid->box(QStringLiteral("nu1Kyuyo"))->setFocus();
//
// amountLeftChanged comes from the Amount boxes only, when one is left with a
// value other than the one it had when it took the focus; the grid stops sending
// it once it is being destroyed.

#include "field_table.h"
#include "numeric_entry.h"

#include <QLabel>
#include <QWidget>

#include <vector>

namespace vek::ui {

// One box of a spec: mask, length, object name (the box sizes itself for the
// widest value its mask takes); display-only for Total, hidden for Hidden.
NumericEntry* makeNumericBox(const FieldSpec& spec, QWidget* parent);

class NumericGrid : public QWidget {
    Q_OBJECT
public:
    NumericGrid(FieldTable fields, int columns, QWidget* parent = nullptr);
    ~NumericGrid() override;

    FieldTable fields() const { return fields_; }
    int count() const { return static_cast<int>(boxes_.size()); }
    // The box and caption of field i (nullptr for an empty cell).
    NumericEntry* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    QLabel* label(int index) const { return labels_[static_cast<std::size_t>(index)]; }
    // The box of a control name (case-blind); nullptr when none.
    NumericEntry* box(const QString& control) const;

    // The boxes' values in table order (0 for an empty cell).
    FieldValues values() const;
    // Sets each box from its value; missing values set 0.
    void setValues(const FieldValues& values);
    // Every box to 0.
    void clear();

signals:
    void amountLeftChanged(int index);

private:
    FieldTable fields_;
    std::vector<NumericEntry*> boxes_;
    std::vector<QLabel*> labels_;
};

} // namespace vek::ui
