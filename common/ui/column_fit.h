#pragma once

// Widths of grid columns that show their texts whole: the text in the font the
// grid draws it with, and the margins the style keeps around a cell's or a
// header's text.

class QString;
class QTableView;
class QTableWidget;

namespace vek::ui {

// Pixels a column of the table needs so that `text` shows whole, in a cell or in
// the header row.
int columnWidthFor(const QTableView& table, const QString& text);

// Widens the column (never narrows it) so that `text` shows whole; true when it grew.
bool widenColumnFor(QTableView& table, int column, const QString& text);

// Widens every column of the table (never narrows one) to its title and the texts
// of its cells.
void widenColumnsToTexts(QTableWidget& table);

} // namespace vek::ui
