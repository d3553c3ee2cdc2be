/*
 * Runs a table walk on a cached SQLite statement, copying rows into a RowChunk a chunk at a time.
 * step() hands out copied rows and calls refill() when they run out; refill() first widens the
 * columns when the TableUse lists new read fields, then runs a statement if none is live. Whenever
 * the statement must start again, the current row is kept as row 0 and run() builds a condition
 * that resumes strictly after its order keys and rowid. Statements are cached per SQL text and
 * finalized together.
 */
#include "db_cursor.h"

#include <sqlite3.h>

#include <algorithm>

namespace vek::db {
namespace {

// A chunk holds at most 256 records and at most 4,096 values, so that a walk
// over a wide table (the staff master's ninety fields) keeps no more copied
// values in memory than a walk over a narrow one.
constexpr int kMaxChunk = 256;
// Bounds the chunk by width too: 4,096 values over 90 columns allow 45 records per chunk.
constexpr int kMaxChunkValues = 4096;
constexpr int kMaxStatements = 32;

} // namespace

Cursor::~Cursor()
{
    finalizeAll();
}

// A new connection or table finalizes every cached statement; otherwise the cache stays and only
// the running statement is let go. The walk then waits for a start call.
void Cursor::setQuery(sqlite3* db, DbConnection::TableUse* use, CursorQuery query)
{
    if (db != db_ || query.table != query_.table) {
        finalizeAll();
    }
    release();
    db_ = db;
    use_ = use;
    query_ = std::move(query);
    setColumns();
    rows_.clear(static_cast<int>(columns_.size()));
    pos_ = -1;
    started_ = false;
    exhausted_ = false;
}

// Order keys are appended even when repeated, so key i stays column i, and columnOfField_ points
// at a field's first column. Example: keys {5} and read fields {2, 5, 7} give columns [5, 2, 7],
// field 5 at column 0. `use_` must be set and every key field must lie within the table.
void Cursor::setColumns()
{
    columns_.clear();
    columnOfField_.assign(query_.table ? static_cast<std::size_t>(query_.table->fields.size()) : 0, -1);
    const auto add = [this](int field) {
        if (field >= 0 && field < static_cast<int>(columnOfField_.size())
            && columnOfField_[static_cast<std::size_t>(field)] < 0) {
            columnOfField_[static_cast<std::size_t>(field)] = static_cast<int>(columns_.size());
            columns_.push_back(field);
        }
    };
    // The order keys come first, so that key i is column i of every row.
    for (const OrderField& k : query_.keys) {
        columns_.push_back(k.field);
        if (columnOfField_[static_cast<std::size_t>(k.field)] < 0) {
            columnOfField_[static_cast<std::size_t>(k.field)] = static_cast<int>(columns_.size()) - 1;
        }
    }
    for (int field : use_->readFields) {
        add(field);
    }
    fieldsFetched_ = use_->readFields.size();
    liveColumns_ = static_cast<int>(columns_.size());
}

// Does nothing unless a by-rowid statement exists and the live statement gives fewer columns than
// the rows hold; the reset lets it be bound again for the next row.
void Cursor::fillLate(int row)
{
    if (late_ && liveColumns_ < rows_.columns()) {
        sqlite3_bind_int64(late_, 1, rows_.rowid(row));
        if (sqlite3_step(late_) == SQLITE_ROW) {
            rows_.fill(row, late_, liveColumns_);
        }
        sqlite3_reset(late_);
    }
}

bool Cursor::fetchNewFieldsByRowid()
{
    // A statement that sorted its records would sort them all again if it
    // were run anew with the new fields: it goes on, and the new fields of
    // each following record are read by rowid.
    if (!live_ || sqlite3_stmt_status(live_, SQLITE_STMTSTATUS_SORT, 0) == 0) {
        return false;
    }
    // Only fields not already in columns_ are added: a new read field that is an order key needs
    // no column.
    for (std::size_t i = fieldsFetched_; i < use_->readFields.size(); ++i) {
        const int field = use_->readFields[i];
        if (columnOfField_[static_cast<std::size_t>(field)] < 0) {
            columnOfField_[static_cast<std::size_t>(field)] = static_cast<int>(columns_.size());
            columns_.push_back(field);
        }
    }
    fieldsFetched_ = use_->readFields.size();
    rows_.widen(static_cast<int>(columns_.size()));
    sqlite3_finalize(late_);
    late_ = nullptr;
    if (static_cast<int>(columns_.size()) == liveColumns_) {
        return true;
    }
    QString sql = QStringLiteral("SELECT ");
    // Selects just the columns beyond those the live statement gives: with liveColumns_ 3 and five
    // columns, columns 3 and 4.
    for (std::size_t c = static_cast<std::size_t>(liveColumns_); c < columns_.size(); ++c) {
        sql += (c == static_cast<std::size_t>(liveColumns_) ? QString() : QStringLiteral(", "))
            + quoteIdentifier(query_.table->fields[columns_[c]].name);
    }
    sql += QLatin1String(" FROM ") + query_.tableSql + QLatin1String(" WHERE rowid = ?");
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &late_,
                           nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(late_);
        late_ = nullptr;
        return false;
    }
    // Rows up to pos_ were already handed out; only the copied rows after it are completed.
    for (int row = pos_ + 1; row < rows_.rows(); ++row) {
        fillLate(row);
    }
    return true;
}

void Cursor::startAtBeginning()
{
    // Columns are rebuilt only when fields were read since the last build, and the chunk size
    // starts small again.
    release();
    if (use_ && use_->readFields.size() != fieldsFetched_) {
        setColumns();
    }
    rows_.clear(static_cast<int>(columns_.size()));
    pos_ = -1;
    started_ = true;
    fromStart_ = true;
    exhausted_ = false;
    chunk_ = firstChunk_;
}

void Cursor::startAfter(const RowChunk& position)
{
    startAtBeginning();
    fromStart_ = false;
    // Keeps only the order-key columns and rowid of the given row, the shape positionOf() writes.
    startAfter_.clear(static_cast<int>(query_.keys.size()));
    startAfter_.appendFrom(position, 0);
}

Cursor::Step Cursor::step(std::uint64_t changes)
{
    if (!started_ || !db_) {
        return Step::End;
    }
    // Rows copied at another change count are dropped except the current one, which becomes row 0,
    // and the next refill runs the statement again after it.
    if (rows_.rows() > 0 && copiedAt_ != changes && onRow()) {
        // The records copied after the current one may have changed: read on
        // after the current one's place.
        release();
        rows_.keepOnly(pos_, static_cast<int>(columns_.size()));
        pos_ = 0;
        exhausted_ = false;
        copiedAt_ = changes;
    }
    if (pos_ + 1 >= rows_.rows()) {
        // Exhausted, or an earlier step already went past the end: stay at the end without
        // reading.
        if (exhausted_ || (pos_ >= 0 && !onRow())) {
            pos_ = rows_.rows();
            return Step::End;
        }
        const Step filled = refill(changes);
        if (filled != Step::Row) {
            pos_ = rows_.rows();
            return filled;
        }
        if (pos_ + 1 >= rows_.rows()) {
            pos_ = rows_.rows();
            return Step::End;
        }
    }
    ++pos_;
    // The last copied record: fetch on now, so that a walk that stops after
    // the last record has let go of its statement.
    if (pos_ + 1 >= rows_.rows() && !exhausted_ && live_) {
        refill(changes);
    }
    return Step::Row;
}

Cursor::Step Cursor::refill(std::uint64_t changes)
{
    // When the new fields cannot come by rowid, the statement is let go and the columns rebuilt,
    // so it is run anew after the kept row.
    if (use_->readFields.size() != fieldsFetched_ && !fetchNewFieldsByRowid()) {
        release();
        setColumns();
    }
    const int columns = static_cast<int>(columns_.size());
    // The current row stays as row 0, the anchor run() seeks after; with no current row the copy
    // starts empty.
    if (onRow()) {
        rows_.keepOnly(pos_, columns);
        pos_ = 0;
    } else {
        rows_.clear(columns);
        pos_ = -1;
    }
    copiedAt_ = changes;
    if (!live_) {
        const Step run =
            rows_.rows() > 0 ? this->run(&rows_) : (fromStart_ ? this->run(nullptr) : this->run(&startAfter_));
        if (run != Step::Row) {
            return run;
        }
    }
    const int target = rows_.rows() + chunk_;
    while (rows_.rows() < target) {
        const int rc = sqlite3_step(live_);
        if (rc == SQLITE_ROW) {
            rows_.append(live_, liveColumns_);
            fillLate(rows_.rows() - 1);
            continue;
        }
        release();
        if (rc == SQLITE_DONE) {
            exhausted_ = true;
            break;
        }
        return Step::ReadFailed;
    }
    // The chunk grows fourfold, capped at 256 and by width, the width cap never below 16. Example:
    // first chunk 8 and 90 columns give 4096 / 90 = 45, so chunks of 8, 32, then 45; with 300
    // columns the width cap is 16.
    const int widest = std::max(16, kMaxChunkValues / std::max(1, static_cast<int>(columns_.size())));
    chunk_ = std::min({chunk_ * 4, kMaxChunk, widest});
    return Step::Row;
}

Cursor::Step Cursor::run(const RowChunk* after)
{
    const DbTableInfo& table = *query_.table;
    const int keys = static_cast<int>(query_.keys.size());
    QString sql = QStringLiteral("SELECT rowid");
    for (int field : columns_) {
        sql += QLatin1String(", ") + quoteIdentifier(table.fields[field].name);
    }
    sql += QLatin1String(" FROM ") + query_.tableSql;

    // The place to go on after: the keys' order, then rowid. Plain ascending
    // keys without a null make one row comparison that an index can seek;
    // otherwise each key is compared on its own, with nulls first when
    // ascending and last when descending.
    struct Bound {
        int column; // -1: the rowid
    };
    std::vector<Bound> binds;
    QString seek;
    if (after) {
        bool simple = true;
        for (int i = 0; i < keys; ++i) {
            // A descending key or a null current value rules out the single row-value comparison.
            if (query_.keys[static_cast<std::size_t>(i)].descending || after->type(0, i) == RowChunk::Type::Null) {
                simple = false;
            }
        }
        const auto name = [&](int i) {
            return quoteIdentifier(table.fields[query_.keys[static_cast<std::size_t>(i)].field].name);
        };
        if (keys == 0) {
            seek = QStringLiteral("rowid > ?");
            binds.push_back({-1});
        } else if (simple) {
            QStringList names;
            QStringList marks;
            for (int i = 0; i < keys; ++i) {
                names << name(i);
                marks << QStringLiteral("?");
                binds.push_back({i});
            }
            seek = u'(' + names.join(QLatin1String(", ")) + QLatin1String(", rowid) > (")
                + marks.join(QLatin1String(", ")) + QLatin1String(", ?)");
            binds.push_back({-1});
        } else {
            // Alternative i keeps the keys before i equal to the current row's (IS NULL where
            // null) and puts key i strictly after it; the last needs all keys equal and a greater
            // rowid. Example: a ascending, b descending, current a = 3 and b null give (a > ?) OR
            // (a = ? AND b IS NULL AND rowid > ?), binding a, a and the rowid.
            QStringList alternatives;
            for (int i = 0; i <= keys; ++i) {
                QStringList terms;
                std::vector<Bound> termBinds;
                for (int j = 0; j < i; ++j) {
                    if (after->type(0, j) == RowChunk::Type::Null) {
                        terms << name(j) + QLatin1String(" IS NULL");
                    } else {
                        terms << name(j) + QLatin1String(" = ?");
                        termBinds.push_back({j});
                    }
                }
                if (i == keys) {
                    terms << QStringLiteral("rowid > ?");
                    termBinds.push_back({-1});
                } else {
                    const bool null = after->type(0, i) == RowChunk::Type::Null;
                    if (query_.keys[static_cast<std::size_t>(i)].descending) {
                        if (null) {
                            continue; // nothing sorts after a null here
                        }
                        terms << u'(' + name(i) + QLatin1String(" < ? OR ") + name(i) + QLatin1String(" IS NULL)");
                        termBinds.push_back({i});
                    } else if (null) {
                        terms << name(i) + QLatin1String(" IS NOT NULL");
                    } else {
                        terms << name(i) + QLatin1String(" > ?");
                        termBinds.push_back({i});
                    }
                }
                alternatives << u'(' + terms.join(QLatin1String(" AND ")) + u')';
                binds.insert(binds.end(), termBinds.begin(), termBinds.end());
            }
            seek = alternatives.join(QLatin1String(" OR "));
        }
    }
    if (!query_.where.isEmpty() && !seek.isEmpty()) {
        sql += QLatin1String(" WHERE (") + query_.where + QLatin1String(") AND (") + seek + u')';
    } else if (!query_.where.isEmpty()) {
        sql += QLatin1String(" WHERE (") + query_.where + u')';
    } else if (!seek.isEmpty()) {
        sql += QLatin1String(" WHERE ") + seek;
    }
    // The same keys and rowid as in the seek, so the seek and the order agree on what comes after.
    sql += QLatin1String(" ORDER BY ");
    for (const OrderField& k : query_.keys) {
        sql += quoteIdentifier(table.fields[k.field].name)
            + (k.descending ? QLatin1String(" DESC, ") : QLatin1String(", "));
    }
    sql += QLatin1String("rowid");

    sqlite3_stmt* stmt = statement(sql);
    if (!stmt) {
        return Step::SqlFailed;
    }
    // A cached statement may keep an earlier run's position and bindings, so both are cleared
    // before binding.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const int values = static_cast<int>(query_.params.size());
    // The condition's values take the first parameters and the seek's the rest; a count that does
    // not add up fails instead of running with wrong bindings.
    if (sqlite3_bind_parameter_count(stmt) != values + static_cast<int>(binds.size())
        || !DbStatement::bindParams(stmt, 1, query_.params)) {
        return Step::SqlFailed;
    }
    int index = values + 1;
    for (const Bound& b : binds) {
        const bool ok = b.column < 0 ? sqlite3_bind_int64(stmt, index, after->rowid(0)) == SQLITE_OK
                                     : after->bind(stmt, index, 0, b.column);
        if (!ok) {
            return Step::SqlFailed;
        }
        ++index;
    }
    live_ = stmt;
    liveColumns_ = static_cast<int>(columns_.size());
    return Step::Row;
}

sqlite3_stmt* Cursor::statement(const QString& sql)
{
    // Cached by SQL text, so a restart with the same condition and seek shape reuses the prepared
    // statement.
    const auto it = statements_.constFind(sql);
    if (it != statements_.constEnd()) {
        return it.value();
    }
    if (statements_.size() >= kMaxStatements) {
        // Finds with ever new criteria texts: start the cache afresh.
        sqlite3* db = db_;
        // finalizeAll() also clears db_, which the prepare below still needs.
        finalizeAll();
        db_ = db;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Fails when preparing fails, the text holds no statement, or anything but blanks follows the
    // first statement.
    if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail)
            != SQLITE_OK
        || !stmt || (tail && QByteArray(tail).trimmed().size() != 0)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    statements_.insert(sql, stmt);
    return stmt;
}

void Cursor::positionOf(RowChunk* out) const
{
    // Copies only the order-key columns and rowid of the current row, which are its first columns,
    // as startAfter() expects.
    out->clear(static_cast<int>(query_.keys.size()));
    out->appendFrom(rows_, pos_);
}

void Cursor::fieldsGrew()
{
    // Off a row there is nothing to keep; when the statement sorted, the new fields already come
    // by rowid.
    if (!onRow() || fetchNewFieldsByRowid()) {
        return;
    }
    if (exhausted_) {
        return; // the few records left are read with the rest of their fields when asked
    }
    // Otherwise only the current row is kept with no statement running, so the next refill
    // rebuilds the columns and seeks after it.
    release();
    rows_.keepOnly(pos_, static_cast<int>(columns_.size()));
    pos_ = 0;
}

void Cursor::release()
{
    // The reset ends the statement's run, so it no longer holds the read lock; it stays in the
    // cache for reuse.
    if (live_) {
        sqlite3_reset(live_);
        sqlite3_clear_bindings(live_);
        live_ = nullptr;
    }
}

void Cursor::finalizeAll()
{
    // live_ is one of the cached statements and is finalized with them, while late_ is outside the
    // cache; with db_ cleared, step() gives End until a query is set again.
    live_ = nullptr;
    sqlite3_finalize(late_);
    late_ = nullptr;
    for (sqlite3_stmt* stmt : std::as_const(statements_)) {
        sqlite3_finalize(stmt);
    }
    statements_.clear();
    db_ = nullptr;
}

} // namespace vek::db
