/*
 * Keeps the result grid's rows as compact byte runs and decodes a cell only when the view asks for
 * it. addCell codes each cell into a scratch row, or writes a back-reference when the text repeats
 * a recent full text in the same column. endRow copies the finished row into a block and announces
 * the row to the view. text() finds a cell by skipping earlier cells, follows a back-reference to
 * the row holding the full text, and decodes it. Calls must be addCell for each column in order,
 * then endRow, after a reset that sets the titles.
 */
#include "result_rows.h"

#include <algorithm>
#include <cstring>

namespace vek720 {
namespace {

constexpr unsigned char kCellEnd = 0xff;
constexpr unsigned char kAnyUnit = 0xfd; // then the unit's two bytes, high first
constexpr unsigned char kAbove = 0xfe;   // then the distance in rows, seven bits a byte, low first
constexpr qsizetype kShortestRepeat = 4;
constexpr unsigned char kFirstLead = 0x80;
constexpr std::uint32_t kBlockBytes = 64 * 1024;

// The common ranges, numbered one after the other; a two-byte code is the
// lead byte (from 0x80) and the low byte of that number.
struct Range {
    char16_t first;
    char16_t last;
};
constexpr Range kCommon[] = {{u'\u3000', u'\u30ff'}, {u'\u4e00', u'\u9fff'}, {u'\uff00', u'\uffef'}};

// The number of a unit of the common ranges, or -1.
int commonNumber(char16_t u)
{
    int base = 0;
    for (const Range& r : kCommon) {
        if (u >= r.first && u <= r.last) {
            return base + (u - r.first);
        }
        base += r.last - r.first + 1;
    }
    return -1;
}

char16_t commonUnit(int number)
{
    for (const Range& r : kCommon) {
        const int count = r.last - r.first + 1;
        if (number < count) {
            return static_cast<char16_t>(r.first + number);
        }
        number -= count;
    }
    // This is reached only for a number past all three ranges, which a truncated or damaged
    // two-byte code could give.
    return u'\ufffd';
}

// The bytes of the cell that starts at `at`: its end (the cell end byte).
const unsigned char* cellEnd(const unsigned char* at, const unsigned char* end)
{
    // A low byte, a three-byte unit's bytes or a distance byte can itself be 0xff, so the walk
    // steps unit by unit instead of searching for the end byte. For a back-reference, it skips the
    // marker and every continuation byte (high bit set), then the last distance byte.
    if (at < end && *at == kAbove) {
        do {
            ++at;
        } while (at < end && (*at & 0x80));
        ++at;
    }
    while (at < end && *at != kCellEnd) {
        at += *at < kFirstLead ? 1 : *at == kAnyUnit ? 3 : 2;
    }
    return std::min(at, end);
}

QString decodeCell(const unsigned char* at, const unsigned char* end)
{
    QString text;
    text.reserve(end - at);
    // The checks on end - at stop at a unit cut short instead of reading past the cell.
    while (at < end) {
        const unsigned char b = *at;
        if (b < kFirstLead) {
            text += QChar(char16_t(b));
            at += 1;
        } else if (b == kAnyUnit && end - at >= 3) {
            text += QChar(static_cast<char16_t>(at[1] << 8 | at[2]));
            at += 3;
        } else if (end - at >= 2) {
            text += QChar(commonUnit((b - kFirstLead) << 8 | at[1]));
            at += 2;
        } else {
            break;
        }
    }
    return text;
}

} // namespace

ResultRows::ResultRows(QObject* parent) : QAbstractTableModel(parent)
{
    titles_ << QStringLiteral("№");
}

void ResultRows::reset(const QStringList& titles)
{
    // Swapping with empty vectors gives the memory back, which clear() would keep. Clearing
    // recent_ stops a new row from pointing at rows of the earlier run.
    beginResetModel();
    titles_ = QStringList{QStringLiteral("№")} + titles;
    std::vector<RowPlace>().swap(rows_);
    std::vector<Block>().swap(blocks_);
    recent_.clear();
    cell_ = 0;
    endResetModel();
}

void ResultRows::reserve(qsizetype rows)
{
    rows_.reserve(static_cast<std::size_t>(rows));
}

bool ResultRows::addCell(const QString& text)
{
    const auto column = static_cast<std::size_t>(cell_++);
    // recent_ grows to the widest row seen, one entry per column.
    if (column >= recent_.size()) {
        recent_.resize(column + 1);
    }
    Recent& recent = recent_[column];
    const auto row = static_cast<std::uint32_t>(rows_.size());
    // Only texts of four units or more are worth a reference; a shorter one costs no more stored
    // in full. Only full texts enter the ring, so a reference always points at a row that decodes
    // directly and never at another reference.
    if (text.size() >= kShortestRepeat) {
        for (const Stored& stored : recent.texts) {
            if (stored.text == text) {
                scratch_.append(static_cast<char>(kAbove));
                // The distance is written seven bits a byte, low first, with the high bit set on
                // every byte but the last. For example, row 300 repeating row 100 gives 200,
                // stored as 0xc8 then 0x01.
                for (std::uint32_t distance = row - stored.row;; distance >>= 7) {
                    if (distance < 0x80) {
                        scratch_.append(static_cast<char>(distance));
                        break;
                    }
                    scratch_.append(static_cast<char>(0x80 | (distance & 0x7f)));
                }
                scratch_.append(static_cast<char>(kCellEnd));
                return true;
            }
        }
        recent.texts[static_cast<std::size_t>(recent.next)] = {text, row};
        // The ring replaces its oldest entry, so each column remembers its last kRecent full
        // texts.
        recent.next = (recent.next + 1) % kRecent;
    }
    // At most three bytes for each unit, and the end byte.
    qsizetype at = scratch_.size();
    // Room is made for the worst case, then the scratch row is cut back to the bytes used.
    scratch_.resize(at + 3 * text.size() + 1);
    auto* out = reinterpret_cast<unsigned char*>(scratch_.data());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < kFirstLead) {
            out[at++] = static_cast<unsigned char>(u);
        } else if (const int number = commonNumber(u); number >= 0) {
            out[at++] = static_cast<unsigned char>(kFirstLead + (number >> 8));
            out[at++] = static_cast<unsigned char>(number & 0xff);
        } else {
            out[at++] = kAnyUnit;
            out[at++] = static_cast<unsigned char>(u >> 8);
            out[at++] = static_cast<unsigned char>(u & 0xff);
        }
    }
    out[at++] = kCellEnd;
    scratch_.resize(at);
    return false;
}

void ResultRows::endRow()
{
    const auto size = static_cast<std::uint32_t>(scratch_.size());
    // A row never spans two blocks. When the last block lacks room, a new one is opened, sized 64
    // KiB or the row's own size if that is larger. The unused tail of the old block is left empty.
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < size) {
        Block block;
        block.size = std::max(kBlockBytes, size);
        block.bytes = std::make_unique<char[]>(block.size);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    std::memcpy(block.bytes.get() + block.used, scratch_.constData(), size);
    const int row = static_cast<int>(rows_.size());
    // The row is recorded between beginInsertRows and endInsertRows so that the view sees it
    // appear.
    beginInsertRows({}, row, row);
    rows_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1), block.used, size});
    block.used += size;
    scratch_.resize(0); // keeps its room for the next row
    cell_ = 0;
    endInsertRows();
}

QString ResultRows::text(int row, int column) const
{
    // Column 0 is the row number and is never stored, so a stored row starts at column 1.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= titles_.size()) {
        return {};
    }
    if (column == 0) {
        return QString::number(row + 1);
    }
    const RowPlace& place = rows_[static_cast<std::size_t>(row)];
    const auto* at = reinterpret_cast<const unsigned char*>(blocks_[place.block].bytes.get()) + place.offset;
    const unsigned char* end = at + place.size;
    // Each cellEnd + 1 also passes the end byte. A row with fewer cells than asked runs out and
    // gives an empty text.
    for (int c = 1; c < column && at < end; ++c) {
        at = cellEnd(at, end) + 1;
    }
    if (at >= end) {
        return {};
    }
    if (*at == kAbove) {
        // The distance to the row that holds the text in full.
        std::uint32_t distance = 0;
        int shift = 0;
        for (++at; at < end && shift < 32; ++at, shift += 7) {
            distance |= static_cast<std::uint32_t>(*at & 0x7f) << shift;
            if (!(*at & 0x80)) {
                break;
            }
        }
        // A distance must point at an earlier row that exists. Zero, or one larger than the row,
        // yields an empty text rather than recursing.
        return distance > 0 && distance <= static_cast<std::uint32_t>(row)
            ? text(row - static_cast<int>(distance), column)
            : QString();
    }
    return decodeCell(at, cellEnd(at, end));
}

qsizetype ResultRows::textBytes() const
{
    // This counts only the rows' own bytes, not the unused block tails or the scratch row.
    qsizetype bytes = 0;
    for (const RowPlace& row : rows_) {
        bytes += row.size;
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
        // Only the number column gets the fixed brush, kept up to date by the grid when its
        // palette changes.
        return index.column() == 0 ? QVariant(fixedBrush_) : QVariant();
    default:
        return {};
    }
}

QVariant ResultRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        // The vertical header is hidden by the grid, so it keeps the base class's numbering.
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
