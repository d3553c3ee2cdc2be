#pragma once

// Widths of grid columns that show their texts whole: the text in the font the
// grid draws it with, and the margins the style keeps around a cell's or a
// header's text.

class QListWidget;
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

// Widens the list (never narrows it) so that its longest item shows whole beside
// the vertical scroll bar; the pixels it grew by.
int widenListToItems(QListWidget& list);

} // namespace vek::ui
