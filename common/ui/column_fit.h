#pragma once

// Widths of grid columns that show their texts whole: the text in the font the
// grid draws it with, and the margins the style keeps around a cell's or a
// header's text.

#include "text_width_bound.h"

#include <QFontMetrics>
#include <QStringView>

class QListWidget;
class QString;
class QTableView;

namespace vek::ui {

// The widths texts need in the columns of one table, with its fonts and the
// style's margins taken once: for a grid that measures many texts. Take a new
// one after the table's font or style changes.
class ColumnTextWidth {
public:
    explicit ColumnTextWidth(const QTableView& table);
    // Pixels a column needs so that `text` shows whole, in a cell or in the header row.
    int operator()(const QString& text) const;
    // What a cell and a title add to their text's width: margins and grid line.
    int cellExtra() const { return cellMargins_ + grid_; }
    int titleExtra() const { return titleMargins_ + grid_; }
    // The font titles are measured in.
    QFont titleFont() const { return titleFont_; }

private:
    QFont titleFont_;
    QFontMetrics cell_;
    QFontMetrics title_;
    int cellMargins_ = 0;
    int titleMargins_ = 0;
    int grid_ = 0;
};

// The same widths bounded from above without laying each text out: the sum of
// its characters' own advances (TextWidthBound), each character measured once.
// Never narrower than ColumnTextWidth gives, a pixel or so wider where the font
// kerns; for lists of thousands of texts. Texts with characters beyond the
// basic plane are measured whole.
class ColumnWidthBound {
public:
    explicit ColumnWidthBound(const QTableView& table);
    int operator()(QStringView text);

private:
    ColumnTextWidth exact_;
    TextWidthBound cell_;
    TextWidthBound title_;
};

// Pixels a column of the table needs so that `text` shows whole, in a cell or in
// the header row.
int columnWidthFor(const QTableView& table, const QString& text);

// Widens the column (never narrows it) so that `text` shows whole; true when it grew.
bool widenColumnFor(QTableView& table, int column, const QString& text);

// Widens every column of the table (never narrows one) to its title and the texts
// of all its rows, by their bounds (ColumnWidthBound): every text shows whole,
// also in rows scrolled out of view.
void widenColumnsToTexts(QTableView& table);

// Widens the list (never narrows it) so that its longest item shows whole beside
// the vertical scroll bar; the pixels it grew by.
int widenListToItems(QListWidget& list);

} // namespace vek::ui
