#include "column_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

namespace vek::ui {

int columnWidthFor(const QTableView& table, const QString& text)
{
    QStyle* style = table.style();
    // A cell keeps the focus frame's margin and one pixel on each side of its text.
    const int cellMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const int cell = QFontMetrics(table.font()).horizontalAdvance(text) + 2 * cellMargin;
    const QHeaderView* header = table.horizontalHeader();
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Titles are measured bold, as the header does for a highlighted section.
    QFont titleFont = header->font();
    titleFont.setBold(true);
    const int title = QFontMetrics(titleFont).horizontalAdvance(text) + 2 * headerMargin;
    return std::max(cell, title) + (table.showGrid() ? 1 : 0);
}

bool widenColumnFor(QTableView& table, int column, const QString& text)
{
    const int width = columnWidthFor(table, text);
    if (width <= table.columnWidth(column)) {
        return false;
    }
    table.setColumnWidth(column, width);
    return true;
}

void widenColumnsToTexts(QTableWidget& table)
{
    for (int c = 0; c < table.columnCount(); ++c) {
        int width = 0;
        if (const QTableWidgetItem* title = table.horizontalHeaderItem(c)) {
            width = columnWidthFor(table, title->text());
        }
        for (int r = 0; r < table.rowCount(); ++r) {
            if (const QTableWidgetItem* cell = table.item(r, c)) {
                width = std::max(width, columnWidthFor(table, cell->text()));
            }
        }
        if (width > table.columnWidth(c)) {
            table.setColumnWidth(c, width);
        }
    }
}

int widenListToItems(QListWidget& list)
{
    list.ensurePolished();
    const int needed = list.sizeHintForColumn(0) + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
    const int extra = std::max(0, needed - list.width());
    if (extra > 0) {
        list.resize(list.width() + extra, list.height());
    }
    return extra;
}

} // namespace vek::ui
