#include "result_grid.h"

#include "screen_geometry.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace vek720 {
namespace {

constexpr int kRowHeightTwips = 315;
constexpr int kNumberColumnTwips = 600;
const QString kBlank = QStringLiteral("　"); // the full-width blank after every text

} // namespace

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent), measureFont_(font()), metrics_(measureFont_)
{
    setModel(&rows_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(vek::twips(kRowHeightTwips));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setFixedHeight(vek::twips(kRowHeightTwips));
    horizontalHeader()->setHighlightSections(false);
    rows_.setFixedBrush(palette().button());
}

void ResultGrid::setMeasureFont(const QFont& font)
{
    measureFont_ = font;
    metrics_ = QFontMetrics(font);
    measureBound_.reset();
}

void ResultGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The grid's own font or margins changed: measured again from the next run on.
        gridWidth_.reset();
        gridBound_.reset();
        titleBound_.reset();
    }
    if (event->type() == QEvent::PaletteChange) {
        rows_.setFixedBrush(palette().button());
    }
}

void ResultGrid::prepareMeasures()
{
    if (!measureBound_) {
        measureBound_.emplace(measureFont_);
        blankAdvance_ = QFontMetricsF(measureFont_).horizontalAdvance(kBlank);
        gridWidth_.reset();
    }
    if (!gridWidth_) {
        gridWidth_.emplace(*this);
        titleBound_.emplace(gridWidth_->titleFont());
        // Most often the grid draws in the window's font: one bound serves both.
        if (font() == measureFont_) {
            gridBound_.reset();
        } else {
            gridBound_.emplace(font());
        }
    }
}

void ResultGrid::prsGridInit(const ColumnChoice& choice, qsizetype expectedRows)
{
    prepareMeasures();
    chosen_ = choice.chosen();
    QStringList titles;
    for (int c : chosen_) {
        titles << vek720::column(c).title;
    }
    rows_.reset(titles);
    rows_.reserve(expectedRows);
    numberDigits_ = 0;
    columnWidths_.assign(static_cast<std::size_t>(chosen_.size()) + 1, 0);
    columnWidths_[0] = vek::twips(kNumberColumnTwips);
    setColumnWidth(0, columnWidths_[0]);
    widenToTitle(0, rows_.title(0));
    for (int c = 1; c <= chosen_.size(); ++c) {
        setColumnWidth(c, 0);
        widenToTitle(c, rows_.title(c));
    }
}

void ResultGrid::prsGridAdd(const std::array<QString, kColumnCount>& texts)
{
    if (columnWidths_.empty()) {
        prsGridInit(ColumnChoice()); // a row before any header: the number column alone
    }
    if (!measureBound_ || !gridWidth_) {
        prepareMeasures(); // a font changed since the header was set
    }
    for (int c = 1; c <= chosen_.size(); ++c) {
        const QString& text = texts[static_cast<std::size_t>(chosen_[c - 1])];
        if (!rows_.addCell(text)) {
            widenToCell(c, text);
        }
    }
    rows_.endRow();
    widenNumberColumn(rows_.rowCount());
}

// Every width is the text and a full-width blank in the window's font, and
// never less than the grid itself needs to draw the text whole in its own font,
// in a cell or as a title.

void ResultGrid::widenToTitle(int column, const QString& text)
{
    widenTo(column, std::max(metrics_.horizontalAdvance(text + kBlank), (*gridWidth_)(text)));
}

void ResultGrid::widenToCell(int column, const QString& text)
{
    // Measured exactly only when a bound passes the column's width: in the
    // window's font with the blank, in a cell, and as a title (the grid's rule
    // is one for both).
    const int current = columnWidths_[static_cast<std::size_t>(column)];
    const double window = measureBound_->sum(text);
    if (window >= 0 && qRound(window + blankAdvance_) <= current) {
        const double cell = gridBound_ ? gridBound_->sum(text) : window;
        if (cell >= 0 && qRound(cell) + gridWidth_->cellExtra() <= current) {
            const double title = titleBound_->sum(text);
            if (title >= 0 && qRound(title) + gridWidth_->titleExtra() <= current) {
                return; // cannot be wider than the column already is
            }
        }
    }
    widenToTitle(column, text);
}

void ResultGrid::widenTo(int column, int width)
{
    int& current = columnWidths_[static_cast<std::size_t>(column)];
    if (width > current) {
        current = width;
        setColumnWidth(column, width);
    }
}

void ResultGrid::widenNumberColumn(int rows)
{
    // Row numbers only grow, and a number is never wider than the same count of
    // its widest digit: one measure for each count of digits.
    const int digits = static_cast<int>(QString::number(rows).size());
    if (digits <= numberDigits_) {
        return;
    }
    numberDigits_ = digits;
    int widestWidth = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        const QString text(digits, QChar(d));
        const int width = std::max(metrics_.horizontalAdvance(text + kBlank), (*gridWidth_)(text));
        if (width > widestWidth) {
            widestWidth = width;
        }
    }
    widenTo(0, widestWidth);
}

QString ResultGrid::cellText(int row, int column) const
{
    return row == 0 ? rows_.title(column) : rows_.text(row - 1, column);
}

int ResultGrid::gridColumnWidth(int column) const
{
    return columnWidth(column);
}

} // namespace vek720
