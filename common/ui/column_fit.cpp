#include "column_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtMath>

#include <algorithm>

namespace vek::ui {

namespace {

// Titles are measured bold, as the header does for a highlighted section.
QFont boldTitleFont(const QTableView& table)
{
    QFont font = table.horizontalHeader()->font();
    font.setBold(true);
    return font;
}

} // namespace

ColumnTextWidth::ColumnTextWidth(const QTableView& table)
    : titleFont_(boldTitleFont(table)), cell_(table.font()), title_(titleFont_)
{
    QStyle* style = table.style();
    // A cell keeps the focus frame's margin and one pixel on each side of its text.
    cellMargins_ = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
    titleMargins_ = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table.horizontalHeader());
    grid_ = table.showGrid() ? 1 : 0;
}

int ColumnTextWidth::operator()(const QString& text) const
{
    return std::max(cell_.horizontalAdvance(text) + cellMargins_, title_.horizontalAdvance(text) + titleMargins_)
        + grid_;
}

ColumnWidthBound::ColumnWidthBound(const QTableView& table)
    : exact_(table), cell_(table.font()), title_(exact_.titleFont())
{}

int ColumnWidthBound::operator()(QStringView text)
{
    const double cell = cell_.sum(text);
    const double title = title_.sum(text);
    if (cell < 0 || title < 0) {
        return exact_(text.toString());
    }
    // Rounded up: a view rounds a laid-out text's width up too.
    return std::max(qCeil(cell) + exact_.cellExtra(), qCeil(title) + exact_.titleExtra());
}

int columnWidthFor(const QTableView& table, const QString& text)
{
    return ColumnTextWidth(table)(text);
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

void widenColumnsToTexts(QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    if (!model) {
        return;
    }
    ColumnWidthBound bound(table);
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = bound(model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < rows; ++r) {
            width = std::max(width, bound(model->index(r, c).data().toString()));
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
