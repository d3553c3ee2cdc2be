#include "result_rows.h"

#include <QStringEncoder>

#include <cstring>

namespace vek720 {
namespace {

constexpr char kCellEnd = '\xff';

} // namespace

ResultRows::ResultRows(QObject* parent) : QAbstractTableModel(parent)
{
    titles_ << QStringLiteral("№");
}

void ResultRows::reset(const QStringList& titles)
{
    beginResetModel();
    titles_ = QStringList{QStringLiteral("№")} + titles;
    std::vector<QByteArray>().swap(rows_);
    endResetModel();
}

void ResultRows::reserve(qsizetype rows)
{
    rows_.reserve(static_cast<std::size_t>(rows));
}

void ResultRows::addCell(const QString& text)
{
    // UTF-8 needs at most three bytes for each UTF-16 unit.
    const qsizetype at = scratch_.size();
    scratch_.resize(at + 3 * text.size() + 1);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char* end = utf8.appendToBuffer(scratch_.data() + at, text);
    *end++ = kCellEnd;
    scratch_.resize(end - scratch_.constData());
}

void ResultRows::endRow()
{
    const int row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    rows_.emplace_back(scratch_.constData(), scratch_.size());
    scratch_.resize(0); // keeps its room for the next row
    endInsertRows();
}

QString ResultRows::text(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= titles_.size()) {
        return {};
    }
    if (column == 0) {
        return QString::number(row + 1);
    }
    const QByteArray& cells = rows_[static_cast<std::size_t>(row)];
    const char* at = cells.constData();
    const char* end = at + cells.size();
    for (int c = 1; c < column && at < end; ++c) {
        at = static_cast<const char*>(std::memchr(at, kCellEnd, static_cast<std::size_t>(end - at))) + 1;
    }
    const auto* cellEnd = static_cast<const char*>(std::memchr(at, kCellEnd, static_cast<std::size_t>(end - at)));
    return cellEnd ? QString::fromUtf8(at, cellEnd - at) : QString();
}

qsizetype ResultRows::textBytes() const
{
    qsizetype bytes = 0;
    for (const QByteArray& row : rows_) {
        bytes += row.size();
    }
    return bytes;
}

int ResultRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ResultRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return index.column() == 0 ? QVariant(fixedBrush_) : QVariant();
    default:
        return {};
    }
}

QVariant ResultRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
    case Qt::DisplayRole:
        return title(section);
    case Qt::TextAlignmentRole:
        return section == 0 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags ResultRows::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // The number column is fixed, as the header row is.
    return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace vek720
