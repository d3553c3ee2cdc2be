#pragma once

// The result grid of the staff master export: a fixed header row with "№" and
// the titles of the chosen columns, then one row per written record, numbered
// in its first column. A column is as wide as its widest text followed by one
// full-width blank, measured in the main window's font, and never narrower than
// the grid needs to draw that text whole in its own font; columns never narrow.
//
// Cells are addressed as the grid shows them: row 0 is the header row, column
// 0 the number column (cellText(0, 0) is "№").

#include "staff_columns.h"

#include <QFontMetrics>
#include <QHash>
#include <QTableWidget>

#include <array>

namespace vek720 {

class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    // The font whose widths set the column widths (the main window's).
    void setMeasureFont(const QFont& font);

    // Empties the grid and sets the header row for the chosen columns.
    void prsGridInit(const ColumnChoice& choice);
    // Adds a row with the chosen columns' texts.
    void prsGridAdd(const std::array<QString, kColumnCount>& texts);

    // Records shown (the header row not counted).
    int recordRows() const { return rows_; }
    int gridColumns() const { return columnCount(); }
    QString cellText(int row, int column) const;
    // Width and height in pixels of a column and of a row.
    int gridColumnWidth(int column) const;

private:
    void setCell(int row, int column, const QString& text, Qt::Alignment alignment);
    void widen(int column, const QString& text);

    QList<int> chosen_;
    int rows_ = 0;
    QFontMetrics metrics_;
    QHash<QString, int> widths_;
};

} // namespace vek720
