#pragma once

// A walk through the records of one table that match a condition, in a given
// order (then by rowid, so that equal keys keep insertion order), on a running
// statement. The records are copied out a chunk at a time with the fields
// read from the table so far; the statement goes on where the chunk ended.
// When the statement had to be let go (a write, a field not yet fetched, the
// records changed), the walk seeks past the last record it gave by that
// record's order keys and rowid: nothing is read twice and no list of the
// selection is ever built. After the last record the statement is let go at
// once, so that a walk that has reached its end holds no lock on the file.

#include "db_access.h"
#include "db_connection.h"
#include "db_row_chunk.h"
#include "db_sql_check.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vek::db {

// What a cursor walks: the table, the condition with its values and the order.
struct CursorQuery {
    const DbTableInfo* table = nullptr;
    QString tableSql; // quoted name
    QString where;    // condition without WHERE, "" for all rows
    DbParams params;
    std::vector<OrderField> keys;
};

class Cursor {
public:
    enum class Step { Row, End, SqlFailed, ReadFailed };

    // `firstChunk`: records copied by the first fill after a start; each
    // following fill takes four times as many, up to a fixed chunk.
    explicit Cursor(int firstChunk) : firstChunk_(firstChunk) {}
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Sets what the cursor walks; `use` lists the fields to fetch. Drops
    // every statement when the table or the condition text changed.
    void setQuery(sqlite3* db, DbConnection::TableUse* use, CursorQuery query);

    // The next step() gives the first record, or the first after the record
    // whose rowid and order keys `position` holds in row 0 (key i in column i).
    void startAtBeginning();
    void startAfter(const RowChunk& position);

    // Moves to the next record. `changes` is the table's change count: rows
    // copied at another count are not used.
    Step step(std::uint64_t changes);

    // The record the last step gave (only after Step::Row).
    bool onRow() const { return pos_ >= 0 && pos_ < rows_.rows(); }
    std::int64_t rowid() const { return rows_.rowid(pos_); }
    // The column of a field in the rows, -1 when not fetched.
    int columnOf(int field) const
    {
        return field < static_cast<int>(columnOfField_.size()) ? columnOfField_[static_cast<std::size_t>(field)] : -1;
    }
    const RowChunk& rows() const { return rows_; }
    int pos() const { return pos_; }
    std::uint64_t copiedAt() const { return copiedAt_; }
    // Rowid and order keys of the current record into `out` (row 0).
    void positionOf(RowChunk* out) const;

    // A field not fetched was read: the following records are fetched with it.
    void fieldsGrew();
    // Lets go of the running statement; the records copied stay.
    void release();
    bool isRunning() const { return live_ != nullptr; }
    // Finalizes every statement (the connection closes).
    void finalizeAll();

private:
    Step refill(std::uint64_t changes);
    bool fetchNewFieldsByRowid();
    void fillLate(int row);
    // Starts the statement at the beginning, or after the record in row 0 of `after`.
    Step run(const RowChunk* after);
    void setColumns();
    sqlite3_stmt* statement(const QString& sql);

    int firstChunk_;
    int chunk_ = 0;
    sqlite3* db_ = nullptr;
    DbConnection::TableUse* use_ = nullptr;
    CursorQuery query_;
    std::vector<int> columns_; // fields fetched: the order keys, then the fields read
    std::vector<int> columnOfField_;
    std::size_t fieldsFetched_ = 0; // how many of use_->readFields columns_ holds
    QHash<QString, sqlite3_stmt*> statements_;
    sqlite3_stmt* live_ = nullptr; // running, positioned on the last copied row
    int liveColumns_ = 0;          // how many of columns_ it gives; the rest come from late_
    sqlite3_stmt* late_ = nullptr; // the rest of columns_ of one record by rowid
    bool exhausted_ = false;       // no record after the copied ones
    bool fromStart_ = true;        // before the first step: start at the beginning
    bool started_ = false;
    RowChunk startAfter_;
    RowChunk rows_;
    int pos_ = -1;
    std::uint64_t copiedAt_ = 0;
};

} // namespace vek::db
