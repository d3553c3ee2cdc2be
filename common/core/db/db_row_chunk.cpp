/*
 * Holds a batch of result rows in flat arrays. rowids_ has one entry per row, and cells_ has
 * columns_ cells per row in row-major order. Each text cell refers by offset and length into the
 * chunk's own text_ buffer. Rows come from a statement (append, or appendRowid then fill) or are
 * copied from another chunk, which rebases their text offsets. widen and keepOnly rebuild the
 * layout in the scratch buffers and swap them in. Cells become DbValues only when read, or are
 * bound straight to another statement.
 */
#include "db_row_chunk.h"

#include <sqlite3.h>

#include <algorithm>

namespace vek::db {

void RowChunk::clear(int columns)
{
    // Clearing keeps the vectors' and string's capacity, so refilling a reused chunk need not
    // reallocate.
    columns_ = columns;
    rowids_.clear();
    cells_.clear();
    text_.clear();
}

RowChunk::Cell RowChunk::cellOf(sqlite3_stmt* stmt, int column)
{
    // One look-up of the column's value, then its type and contents.
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    Cell v;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        v.type = Type::Integer;
        v.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        v.type = Type::Real;
        v.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
    // A blob is read through sqlite3_column_text as well and kept as Text.
    case SQLITE_BLOB: {
        // The text is fetched before its byte count, the order SQLite requires for the count to
        // match the converted text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        v.type = Type::Text;
        v.offset = static_cast<std::uint32_t>(text_.size());
        v.length = static_cast<std::uint32_t>(bytes);
        // An empty text appends nothing yet stays Text with length 0, distinct from Null.
        if (bytes > 0) {
            text_.append(text, static_cast<std::size_t>(bytes));
        }
        break;
    }
    default:
        v.type = Type::Null;
        break;
    }
    return v;
}

void RowChunk::append(sqlite3_stmt* stmt, int count)
{
    // Statement column 0 is the rowid, so values are read from column 1 on. With columns_ 5 and
    // count 2, columns 1 and 2 are read and three Missing cells pad the row.
    rowids_.push_back(sqlite3_column_int64(stmt, 0));
    const int fetched = count < 0 ? columns_ : std::min(count, columns_);
    for (int c = 1; c <= fetched; ++c) {
        cells_.push_back(cellOf(stmt, c));
    }
    // The added cells are default Cells, type Missing, so every row keeps exactly columns_ cells.
    cells_.resize(cells_.size() + static_cast<std::size_t>(columns_ - fetched));
}

void RowChunk::appendRowid(std::int64_t rowid)
{
    rowids_.push_back(rowid);
    cells_.resize(cells_.size() + static_cast<std::size_t>(columns_));
}

void RowChunk::fill(int row, sqlite3_stmt* stmt, int first)
{
    // The row must already exist. Cell c takes statement column c - first; with first 3, statement
    // columns 0, 1, ... fill cells 3, 4, ....
    const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
    for (int c = first; c < columns_; ++c) {
        cells_[base + static_cast<std::size_t>(c)] = cellOf(stmt, c - first);
    }
}

void RowChunk::widen(int columns)
{
    if (columns <= columns_) {
        return;
    }
    // The row stride changes, so cells are copied into the new layout; text_ is untouched, so text
    // offsets stay valid.
    scratchCells_.clear();
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns; ++c) {
            scratchCells_.push_back(c < columns_ ? cell(r, c) : Cell{});
        }
    }
    columns_ = columns;
    // The swap leaves the old storage in scratchCells_ for reuse.
    cells_.swap(scratchCells_);
}

void RowChunk::appendFrom(const RowChunk& other, int row)
{
    rowids_.push_back(other.rowid(row));
    for (int c = 0; c < columns_; ++c) {
        Cell v;
        if (c < other.columns_) {
            v = other.cell(row, c);
            // Offsets index only their own chunk's text_, so the bytes are copied here and the
            // offset is rebased.
            if (v.type == Type::Text) {
                v.offset = static_cast<std::uint32_t>(text_.size());
                text_.append(other.text_, other.cell(row, c).offset, v.length);
            }
        }
        cells_.push_back(v);
    }
}

void RowChunk::appendPicked(const RowChunk& other, int row, const std::vector<int>& columns)
{
    rowids_.push_back(other.rowid(row));
    for (int c = 0; c < columns_; ++c) {
        Cell v;
        // A position past the list, or an index past the other chunk's columns, leaves Missing.
        // With columns {2, 0}, cell 0 takes the other row's column 2.
        if (c < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(c)] < other.columns_) {
            v = other.cell(row, columns[static_cast<std::size_t>(c)]);
            if (v.type == Type::Text) {
                v.offset = static_cast<std::uint32_t>(text_.size());
                text_.append(other.text_, other.cell(row, columns[static_cast<std::size_t>(c)]).offset, v.length);
            }
        }
        cells_.push_back(v);
    }
}

void RowChunk::keepOnly(int row, int columns)
{
    const std::int64_t id = rowid(row);
    scratchCells_.clear();
    // The row's text is copied into scratch and swapped in, so text_ keeps only this row's bytes.
    scratchText_.clear();
    for (int c = 0; c < columns; ++c) {
        Cell v;
        if (c < columns_) {
            v = cell(row, c);
            if (v.type == Type::Text) {
                v.offset = static_cast<std::uint32_t>(scratchText_.size());
                scratchText_.append(text_, cell(row, c).offset, v.length);
            }
        }
        scratchCells_.push_back(v);
    }
    columns_ = columns;
    rowids_.assign(1, id);
    cells_.swap(scratchCells_);
    text_.swap(scratchText_);
}

DbValue RowChunk::value(int row, int column) const
{
    const Cell& v = cell(row, column);
    switch (v.type) {
    case Type::Integer:
        return DbValue::integer(v.integer);
    case Type::Real:
        return DbValue::number(Amount::fromDouble(v.real));
    case Type::Text:
        return DbValue::text(QString::fromUtf8(text_.data() + v.offset, static_cast<qsizetype>(v.length)));
    case Type::Null:
    // Missing and Null cells both read as the default DbValue.
    case Type::Missing:
        break;
    }
    return {};
}

bool RowChunk::bind(sqlite3_stmt* stmt, int index, int row, int column) const
{
    const Cell& v = cell(row, column);
    switch (v.type) {
    case Type::Integer:
        return sqlite3_bind_int64(stmt, index, v.integer) == SQLITE_OK;
    case Type::Real:
        return sqlite3_bind_double(stmt, index, v.real) == SQLITE_OK;
    case Type::Text:
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so text_ may change or be freed after
        // binding.
        return sqlite3_bind_text(stmt, index, text_.data() + v.offset, static_cast<int>(v.length), SQLITE_TRANSIENT)
            == SQLITE_OK;
    case Type::Null:
    case Type::Missing:
        break;
    }
    // Null and Missing cells both bind as SQL NULL.
    return sqlite3_bind_null(stmt, index) == SQLITE_OK;
}

} // namespace vek::db
