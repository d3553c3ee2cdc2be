#pragma once

// Records copied out of a running statement: the rowid and the values of the
// fields the statement fetched, kept in one block per chunk so that reading a
// record allocates nothing and a field is converted only when it is read.

#include "db_access.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace vek::db {

class RowChunk {
public:
    enum class Type : std::uint8_t { Missing, Null, Integer, Real, Text };

    // Empties the chunk; every row from now on holds `columns` values.
    void clear(int columns);
    int rows() const { return static_cast<int>(rowids_.size()); }
    int columns() const { return columns_; }
    std::int64_t rowid(int row) const { return rowids_[static_cast<std::size_t>(row)]; }

    // Appends the statement's current row: the rowid in column 0, then the
    // values of the first `count` columns (all when -1); the rest are Missing.
    void append(sqlite3_stmt* stmt, int count = -1);
    // Appends a row of the rowid alone; its values are Missing.
    void appendRowid(std::int64_t rowid);
    // Sets the values of a row from column `first` on to the statement's columns 0, 1, ...
    void fill(int row, sqlite3_stmt* stmt, int first);
    // Lays every row out for more columns; the new ones are Missing.
    void widen(int columns);
    // Appends a row of another chunk; values it does not have are Missing.
    void appendFrom(const RowChunk& other, int row);
    // Appends a row of another chunk with only the given columns of it, in that order.
    void appendPicked(const RowChunk& other, int row, const std::vector<int>& columns);
    // Keeps only the given row (as row 0), laid out for `columns` values.
    void keepOnly(int row, int columns);

    Type type(int row, int column) const { return cell(row, column).type; }
    DbValue value(int row, int column) const;
    // Binds a value to a statement parameter; false on failure.
    bool bind(sqlite3_stmt* stmt, int index, int row, int column) const;

private:
    struct Cell;
    Cell cellOf(sqlite3_stmt* stmt, int column);

    struct Cell {
        std::int64_t integer = 0;
        double real = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        Type type = Type::Missing;
    };
    const Cell& cell(int row, int column) const
    {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)
                      + static_cast<std::size_t>(column)];
    }

    int columns_ = 0;
    std::vector<std::int64_t> rowids_;
    std::vector<Cell> cells_;
    std::string text_; // UTF-8 of every text value of the chunk
    std::vector<Cell> scratchCells_;
    std::string scratchText_;
};

} // namespace vek::db
