#pragma once

// The result grid of the staff master export: a fixed header row with "№" and
// the titles of the chosen columns, then one row per written record, numbered
// in its first column. A column is as wide as its widest text followed by one
// full-width blank, measured in the main window's font, and never narrower than
// the grid needs to draw that text whole in its own font; columns never narrow.
// The rows are a view over ResultRows: the texts are kept once, compactly. A
// cell's text is measured only when its bound (TextWidthBound) passes its
// column's width.
//
// Cells are addressed as the grid shows them: row 0 is the header row, column
// 0 the number column (cellText(0, 0) is "№").

#include "result_rows.h"
#include "staff_columns.h"
#include "text_width_bound.h"

#include "column_fit.h"

#include <QFontMetrics>
#include <QTableView>

#include <array>
#include <optional>
#include <vector>

namespace vek720 {

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    // The font whose widths set the column widths (the main window's).
    void setMeasureFont(const QFont& font);

    // Empties the grid and sets the header row for the chosen columns; expectedRows
    // (when known) makes room for the rows at once.
    void prsGridInit(const ColumnChoice& choice, qsizetype expectedRows = 0);
    // Adds a row with the chosen columns' texts.
    void prsGridAdd(const std::array<QString, kColumnCount>& texts);

    // Records shown (the header row not counted).
    int recordRows() const { return rows_.rowCount(); }
    int gridColumns() const { return rows_.columnCount(); }
    QString cellText(int row, int column) const;
    // Width in pixels of a column.
    int gridColumnWidth(int column) const;

    const ResultRows& rows() const { return rows_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void prepareMeasures();
    // Widens the column to a text by the rule; widenToCell first asks the bounds
    // whether the text can widen it at all.
    void widenToTitle(int column, const QString& text);
    void widenToCell(int column, const QString& text);
    void widenTo(int column, int width);
    void widenNumberColumn(int rows);

    ResultRows rows_;
    QList<int> chosen_;
    QFont measureFont_;
    QFontMetrics metrics_;
    std::optional<vek::ui::ColumnTextWidth> gridWidth_;
    std::optional<vek::ui::TextWidthBound> measureBound_;
    std::optional<vek::ui::TextWidthBound> gridBound_; // none while the grid's font is the window's
    std::optional<vek::ui::TextWidthBound> titleBound_;
    double blankAdvance_ = 0;
    std::vector<int> columnWidths_; // kept here: the header's own is slower to ask
    int numberDigits_ = 0;
};

} // namespace vek720
