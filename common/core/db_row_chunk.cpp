#include "db_row_chunk.h"

#include <sqlite3.h>

namespace vek::db {

void RowChunk::clear(int columns)
{
    columns_ = columns;
    rowids_.clear();
    cells_.clear();
    text_.clear();
}

void RowChunk::append(sqlite3_stmt* stmt)
{
    rowids_.push_back(sqlite3_column_int64(stmt, 0));
    for (int c = 1; c <= columns_; ++c) {
        Cell v;
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            v.type = Type::Integer;
            v.integer = sqlite3_column_int64(stmt, c);
            break;
        case SQLITE_FLOAT:
            v.type = Type::Real;
            v.real = sqlite3_column_double(stmt, c);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            const int bytes = sqlite3_column_bytes(stmt, c);
            v.type = Type::Text;
            v.offset = static_cast<std::uint32_t>(text_.size());
            v.length = static_cast<std::uint32_t>(bytes);
            if (bytes > 0) {
                text_.append(text, static_cast<std::size_t>(bytes));
            }
            break;
        }
        default:
            v.type = Type::Null;
            break;
        }
        cells_.push_back(v);
    }
}

void RowChunk::appendFrom(const RowChunk& other, int row)
{
    rowids_.push_back(other.rowid(row));
    for (int c = 0; c < columns_; ++c) {
        Cell v;
        if (c < other.columns_) {
            v = other.cell(row, c);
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
        return sqlite3_bind_text(stmt, index, text_.data() + v.offset, static_cast<int>(v.length), SQLITE_TRANSIENT) == SQLITE_OK;
    case Type::Null:
    case Type::Missing:
        break;
    }
    return sqlite3_bind_null(stmt, index) == SQLITE_OK;
}

} // namespace vek::db
