#include "result_grid.h"

#include "column_fit.h"
#include "screen_geometry.h"

#include <QHeaderView>

#include <algorithm>

namespace vek720 {
namespace {

constexpr int kRowHeightTwips = 315;
constexpr int kNumberColumnTwips = 600;

} // namespace

ResultGrid::ResultGrid(QWidget* parent) : QTableWidget(parent), metrics_(font())
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(vek::twips(kRowHeightTwips));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setFixedHeight(vek::twips(kRowHeightTwips));
    horizontalHeader()->setHighlightSections(false);
}

void ResultGrid::setMeasureFont(const QFont& font)
{
    metrics_ = QFontMetrics(font);
    widths_.clear();
}

void ResultGrid::prsGridInit(const ColumnChoice& choice)
{
    clear();
    setRowCount(0);
    rows_ = 0;
    chosen_ = choice.chosen();
    setColumnCount(static_cast<int>(chosen_.size()) + 1);
    auto* number = new QTableWidgetItem(QStringLiteral("№"));
    number->setTextAlignment(Qt::AlignCenter);
    setHorizontalHeaderItem(0, number);
    setColumnWidth(0, vek::twips(kNumberColumnTwips));
    widen(0, number->text());
    for (int c = 1; c <= chosen_.size(); ++c) {
        auto* title = new QTableWidgetItem(vek720::column(chosen_[c - 1]).title);
        title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setHorizontalHeaderItem(c, title);
        setColumnWidth(c, 0);
        widen(c, title->text());
    }
}

void ResultGrid::prsGridAdd(const std::array<QString, kColumnCount>& texts)
{
    ++rows_;
    const int row = rows_ - 1;
    setRowCount(rows_);
    setCell(row, 0, QString::number(rows_), Qt::AlignCenter);
    for (int c = 1; c <= chosen_.size(); ++c) {
        setCell(row, c, texts[static_cast<std::size_t>(chosen_[c - 1])], Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ResultGrid::setCell(int row, int column, const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    if (column == 0) {
        // The number column is fixed, as the header row is.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
    }
    setItem(row, column, item);
    widen(column, text);
}

void ResultGrid::widen(int column, const QString& text)
{
    auto found = widths_.constFind(text);
    if (found == widths_.constEnd()) {
        // The text and a full-width blank in the window's font, and never less than
        // the grid itself needs to draw the text whole in its own font.
        found = widths_.insert(text, std::max(metrics_.horizontalAdvance(text + QStringLiteral("　")),
                                              vek::ui::columnWidthFor(*this, text)));
    }
    if (*found > columnWidth(column)) {
        setColumnWidth(column, *found);
    }
}

QString ResultGrid::cellText(int row, int column) const
{
    if (row == 0) {
        const QTableWidgetItem* header = horizontalHeaderItem(column);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text() : QString();
}

int ResultGrid::gridColumnWidth(int column) const
{
    return columnWidth(column);
}

} // namespace vek720
