// clsTbAccess: one table of an open database.
//
// An open counts the selected records and reads nothing more: the first
// record, current after the open, is read when it is first used. Reads walk
// the selection on a running statement (db_cursor.h); a find runs its own,
// so that it sees every change made through the connection, and a find of
// the next match goes on on that statement while nothing changed, else
// seeks past the current record. Where a "next" read goes on is kept as the
// rowid and order keys of a record, so that deleting, changing or adding
// records never makes the walk start over or read a record twice.
//
// Fields are fetched by the statements only once some table object of the
// connection has read them from the table; any other field is read with the
// rest of its record by rowid.

#include "db_access.h"

#include "dao_status.h"
#include "db_connection.h"
#include "db_cursor.h"
#include "db_failure.h"
#include "db_row_chunk.h"
#include "db_sql_check.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vek {

struct clsTbAccess::State {
    DbHandle database;
    DbHandle workspace;
    QString tableName;

    bool open = false;
    DbTableInfo table;
    QString tableSql; // quoted name
    QString criteria; // selection condition, "" for all rows
    DbParams params;
    std::vector<db::OrderField> keys;
    std::vector<int> keyFields;
    QStringList declaredFields; // setTBReadFields
    DbConnection::TableUse* use = nullptr;
    DbHandle registeredOn; // the connection that may let go of this object's statements
    QString loadSql;       // every field of one record by rowid
    QString keysSql;       // rowid and order keys of one record when it is selected

    db::Cursor walk{4};
    db::Cursor finder{1};
    bool finderSet = false;
    QString findCriteria;
    DbParams findParams;

    // Where a "next" read goes on: at the first record, or after the record
    // that is the walk's current one (walkAtPlace) or whose rowid and keys
    // `place` holds.
    bool atFirst = true;
    bool walkAtPlace = false;
    db::RowChunk place;
    // The walk stands on the first record, read for the current record right
    // after the open.
    bool walkOnFirst = false;

    // The current record: its rowid, and where its fields were copied.
    std::optional<std::int64_t> current;
    bool firstPending = false; // the first record after an open, not read yet
    enum class Source { None, Walk, Find, Row };
    Source source = Source::None;
    db::RowChunk row; // every field of one record, read by rowid
    std::int64_t rowId = 0;
    std::uint64_t rowAt = 0;
    bool rowValid = false;
    db::RowChunk scratch;

    // A statement of the connection's cache kept for a text used call after
    // call, so that it is not looked up by its text each time.
    struct KeptStatement {
        sqlite3_stmt* stmt = nullptr;
        const DbConnection* on = nullptr;
        std::uint64_t generation = 0;
    };
    DbStatement keptStatement(KeptStatement& kept, const QString& sql)
    {
        if (kept.stmt && kept.on == database.get() && kept.generation == database->statementGeneration()) {
            return DbStatement(kept.stmt);
        }
        DbStatement stmt = database->prepare(sql);
        kept = {stmt.raw(), database.get(), database->statementGeneration()};
        return stmt;
    }

    struct WriteSql {
        QList<int> fields;
        QString sql;
        KeptStatement kept;
    };
    WriteSql insertSql;
    WriteSql updateSql;

    // Field names already looked up, by where the caller's text lies: a name
    // read again and again (a walk) is found without hashing it. The slot's
    // copy keeps the text alive, so the same address is the same text.
    struct NameSlot {
        QString name;
        int index = -1;
    };
    std::array<NameSlot, 64> names;

    int fieldIndex(const QString& field)
    {
        const auto at = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(field.constData()));
        const std::size_t home = static_cast<std::size_t>((at * 0x9E3779B97F4A7C15ULL) >> 58);
        NameSlot* free = nullptr;
        for (std::size_t probe = 0; probe < 4; ++probe) {
            NameSlot& slot = names[(home + probe) & 63];
            if (slot.index < 0) {
                free = free ? free : &slot;
            } else if (slot.name.constData() == field.constData() && slot.name.size() == field.size()) {
                return slot.index;
            }
        }
        const int index = table.indexOf(field);
        if (index >= 0) {
            NameSlot& slot = free ? *free : names[home];
            slot.name = field;
            slot.index = index;
        }
        return index;
    }

    enum class Editing { None, Add, Edit };
    Editing editing = Editing::None;
    // The values set since DAO_AddNew / DAO_Edit: by field, where pendingSet
    // says so; pendingFields lists those fields in the order first set.
    std::vector<db::StoredValue> pendingValue;
    std::vector<char> pendingSet;
    std::vector<int> pendingFields;
    QList<int> writeFields; // the fields of one update, in field order
    bool pendingRefused = false;

    // DAO_KeyFind: the statement text for the last criteria text, and the
    // record it found, which exists as long as nothing was written since.
    QString keyFindCriteria;
    QString keyFindSql;
    KeptStatement keyFindStatement;
    std::int64_t keyFoundRow = 0;
    std::optional<std::uint64_t> keyFoundAt;

    std::int64_t openTable(const QString& criteria, const QString& order, const DbParams& params, bool counted);

    ~State()
    {
        if (registeredOn) {
            registeredOn->removeReader(this);
        }
    }

    bool connected() const { return database && database->isOpen(); }

    // The status of a call that needs an open table on an open database.
    int readyStatus() const
    {
        if (!open) {
            return dao::TableClosed;
        }
        return connected() ? int(dao::Ok) : int(dao::DbClosed);
    }

    std::uint64_t changes() const { return database->changesOf(use); }

    QString whereWith(const QString& extra) const
    {
        if (criteria.isEmpty()) {
            return extra;
        }
        if (extra.isEmpty()) {
            return criteria;
        }
        return u'(' + criteria + QLatin1String(") AND (") + extra + u')';
    }

    // Prepares a statement and binds the values of its criteria texts from
    // position `first`; invalid when the text cannot be run or the values do
    // not match its "?" marks.
    DbStatement prepareWith(const QString& sql, const DbParams& values, int first = 1)
    {
        DbStatement stmt = database->prepare(sql);
        if (!stmt.isValid() || stmt.parameterCount() != values.size() + first - 1 || !stmt.bindParams(first, values)) {
            return {};
        }
        return stmt;
    }

    void learn(int field)
    {
        if (!use->isRead[static_cast<std::size_t>(field)]) {
            use->isRead[static_cast<std::size_t>(field)] = 1;
            use->readFields.push_back(field);
        }
    }

    // The cursor that gave the current record; null when no cursor did.
    db::Cursor* cursorOfSource() { return source == Source::Walk ? &walk : source == Source::Find ? &finder : nullptr; }

    // The cursor whose current record is the current one, with fields copied
    // at the present change count; null when none.
    db::Cursor* sourceCursor()
    {
        db::Cursor* c = cursorOfSource();
        if (c && current && c->onRow() && c->rowid() == *current && c->copiedAt() == changes()) {
            return c;
        }
        return nullptr;
    }

    // Reads every field of a record; false when it no longer exists.
    bool loadRow(std::int64_t rowid)
    {
        const std::uint64_t now = changes();
        if (rowValid && rowId == rowid && rowAt == now) {
            return true;
        }
        rowValid = false;
        DbStatement stmt = database->prepare(loadSql);
        if (!stmt.isValid() || sqlite3_bind_int64(stmt.raw(), 1, rowid) != SQLITE_OK || stmt.step() != SQLITE_ROW) {
            return false;
        }
        row.clear(static_cast<int>(table.fields.size()));
        row.append(stmt.raw());
        rowId = rowid;
        rowAt = now;
        rowValid = true;
        return true;
    }

    // Makes the first record current when it has not been read since the open.
    void resolveFirst()
    {
        if (!firstPending) {
            return;
        }
        firstPending = false;
        walk.startAtBeginning();
        walkAtPlace = false;
        if (walk.step(changes()) == db::Cursor::Step::Row) {
            if (walk.isRunning()) {
                database->releaseReadersWhenIdle();
            }
            current = walk.rowid();
            source = Source::Walk;
            walkOnFirst = true;
        } else {
            current.reset();
            source = Source::None;
        }
    }

    // Rowid and order keys of the current record into `out`: as the cursor
    // that gave it read them (the place it held, also when it has changed or
    // gone since), else as stored; false when it is gone.
    bool positionOfCurrent(db::RowChunk* out)
    {
        db::Cursor* c = cursorOfSource();
        if (c && current && c->onRow() && c->rowid() == *current) {
            c->positionOf(out);
            return true;
        }
        if (!current || !loadRow(*current)) {
            return false;
        }
        out->clear(static_cast<int>(keys.size()));
        out->appendPicked(row, 0, keyFields);
        return true;
    }

    // Rowid and order keys of a record into `out` when it belongs to the selection.
    bool selectedPlace(std::int64_t rowid, db::RowChunk* out)
    {
        DbStatement stmt = prepareWith(keysSql, params, 2);
        if (!stmt.isValid() || sqlite3_bind_int64(stmt.raw(), 1, rowid) != SQLITE_OK || stmt.step() != SQLITE_ROW) {
            return false;
        }
        out->clear(static_cast<int>(keys.size()));
        out->append(stmt.raw());
        return true;
    }

    void setCurrent(std::int64_t rowid, Source from)
    {
        current = rowid;
        source = from;
        firstPending = false;
    }

    // The INSERT or UPDATE statement text for a set of fields; the last one of
    // each kind is kept, since batches write the same fields again and again.
    const QString& writeSql(bool adding, const QList<int>& fields)
    {
        WriteSql& cached = adding ? insertSql : updateSql;
        if (!cached.sql.isEmpty() && cached.fields == fields) {
            return cached.sql;
        }
        cached.fields = fields;
        cached.kept = {};
        QStringList names;
        for (int f : fields) {
            names << db::quoteIdentifier(table.fields[f].name);
        }
        if (!adding) {
            cached.sql = QStringLiteral("UPDATE ") + tableSql + QStringLiteral(" SET ")
                + names.join(QLatin1String(" = ?, ")) + QStringLiteral(" = ? WHERE rowid = ?");
        } else if (fields.isEmpty()) {
            cached.sql = QStringLiteral("INSERT INTO ") + tableSql + QStringLiteral(" DEFAULT VALUES");
        } else {
            cached.sql = QStringLiteral("INSERT INTO ") + tableSql + QStringLiteral(" (")
                + names.join(QLatin1String(", ")) + QStringLiteral(") VALUES (")
                + QStringList(fields.size(), QStringLiteral("?")).join(QLatin1String(", ")) + u')';
        }
        return cached.sql;
    }

    void cancelEditing()
    {
        editing = Editing::None;
        for (int f : pendingFields) {
            pendingSet[static_cast<std::size_t>(f)] = 0;
        }
        pendingFields.clear();
        pendingRefused = false;
    }

    void reset()
    {
        open = false;
        current.reset();
        firstPending = false;
        source = Source::None;
        atFirst = true;
        walkAtPlace = false;
        walkOnFirst = false;
        rowValid = false;
        walk.release();
        finder.release();
        cancelEditing();
    }

    // Lets go of the statements before a write outside a transaction (see DbConnection).
    void registerOn(const DbHandle& connection)
    {
        if (registeredOn == connection) {
            return;
        }
        if (registeredOn) {
            registeredOn->removeReader(this);
        }
        registeredOn = connection;
        connection->addReader(this, [this](bool closing) {
            walk.release();
            finder.release();
            if (closing) {
                walk.finalizeAll();
                finder.finalizeAll();
                finderSet = false;
            }
        });
    }
};

clsTbAccess::clsTbAccess() : d_(std::make_unique<State>())
{}

clsTbAccess::~clsTbAccess() = default;

void clsTbAccess::setTBDatabase(const DbHandle& database)
{
    d_->database = database;
}

void clsTbAccess::setTBNameString(const QString& tableName)
{
    d_->tableName = tableName;
}

void clsTbAccess::setTBReadFields(const QStringList& fields)
{
    d_->declaredFields = fields;
}

QString clsTbAccess::TBNameString() const
{
    return d_->tableName;
}

void clsTbAccess::setTBWorkspace(const DbHandle& workspace)
{
    d_->workspace = workspace;
}

std::int64_t clsTbAccess::DAO_TableOpen(const QString& criteria, const QString& order, const DbParams& params)
{
    return d_->openTable(criteria, order, params, true);
}

int clsTbAccess::DAO_TableOpenUncounted(const QString& criteria, const QString& order, const DbParams& params)
{
    const std::int64_t status = d_->openTable(criteria, order, params, false);
    return status < 0 ? static_cast<int>(status) : int(dao::Ok);
}

std::int64_t clsTbAccess::State::openTable(const QString& criteria, const QString& order, const DbParams& params,
                                           bool counted)
{
    State& s = *this;
    s.reset();
    if (!s.connected()) {
        return dao::DbClosed;
    }
    const DbTableInfo* table = s.database->table(s.tableName);
    if (!table) {
        return dao::TableOpenClose;
    }
    const auto keys = db::orderFields(order, table->fieldNames());
    if (!keys || !db::isSafeCriteria(criteria)) {
        return dao::SqlFailed;
    }
    s.database->noteOtherWriters();
    s.table = *table;
    s.names = {};
    s.pendingValue.assign(static_cast<std::size_t>(s.table.fields.size()), {});
    s.pendingSet.assign(static_cast<std::size_t>(s.table.fields.size()), 0);
    s.keyFindCriteria.clear();
    s.keyFindSql.clear();
    s.keyFindStatement = {};
    s.keyFoundAt.reset();
    s.tableSql = db::quoteIdentifier(table->name);
    s.criteria = criteria.trimmed();
    s.params = params;
    s.keys = *keys;
    s.keyFields.clear();
    for (const db::OrderField& k : s.keys) {
        s.keyFields.push_back(k.field);
    }
    s.use = s.database->tableUse(table->name.toUpper());
    if (s.use->isRead.size() < static_cast<std::size_t>(s.table.fields.size())) {
        s.use->isRead.resize(static_cast<std::size_t>(s.table.fields.size()), 0);
    }
    for (const QString& field : std::as_const(s.declaredFields)) {
        if (const int index = s.table.indexOf(field); index >= 0) {
            s.learn(index);
        }
    }

    // The number of selected records, counted on an index where one serves.
    // Uncounted, the criteria are still checked by preparing the statement.
    QString where = s.criteria.isEmpty() ? QString() : QStringLiteral(" WHERE (") + s.criteria + u')';
    {
        DbStatement count = s.prepareWith(QStringLiteral("SELECT count(*) FROM ") + s.tableSql + where, s.params);
        if (!count.isValid()) {
            return dao::SqlFailed;
        }
        std::int64_t records = 0;
        if (counted && s.criteria.isEmpty() && s.use->allRecords >= 0 && s.use->countedAt == s.changes()) {
            // All records, counted before and nothing written since.
            records = s.use->allRecords;
        } else if (counted) {
            if (count.step() != SQLITE_ROW) {
                return dao::TableContent;
            }
            records = count.columnInt(0);
            if (s.criteria.isEmpty()) {
                s.use->allRecords = records;
                s.use->countedAt = s.changes();
            }
        }
        s.open = true;
        s.firstPending = counted ? records > 0 : true;
        s.registerOn(s.database);
        QStringList names;
        for (const DbFieldInfo& f : s.table.fields) {
            names << db::quoteIdentifier(f.name);
        }
        s.loadSql = QStringLiteral("SELECT rowid, ") + names.join(QLatin1String(", ")) + QStringLiteral(" FROM ")
            + s.tableSql + QStringLiteral(" WHERE rowid = ?");
        QString keyList;
        for (int f : s.keyFields) {
            keyList += QLatin1String(", ") + db::quoteIdentifier(s.table.fields[f].name);
        }
        s.keysSql = QStringLiteral("SELECT rowid") + keyList + QStringLiteral(" FROM ") + s.tableSql
            + QStringLiteral(" WHERE rowid = ?")
            + (s.criteria.isEmpty() ? QString() : QStringLiteral(" AND (") + s.criteria + u')');
        s.insertSql = {};
        s.updateSql = {};
        s.walk.setQuery(s.database->raw(), s.use, {&s.table, s.tableSql, s.criteria, s.params, s.keys});
        s.finderSet = false;
        return records;
    }
}

int clsTbAccess::DAO_RecRead(int mode)
{
    State& s = *d_;
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    if (mode != 1 && mode != 2) {
        return dao::MissingArgument;
    }
    // Walking on looks for other programs' commits at most a few times a second.
    s.database->noteOtherWriters(mode == 1 ? std::chrono::milliseconds(0) : std::chrono::milliseconds(200));
    s.cancelEditing();
    s.firstPending = false;
    const std::uint64_t now = s.changes();
    if (mode == 1 || s.atFirst) {
        if (s.walkOnFirst && s.walk.onRow() && s.walk.copiedAt() == now) {
            // The first record was read for the current record after the open.
            s.walkOnFirst = false;
            s.setCurrent(s.walk.rowid(), State::Source::Walk);
            s.atFirst = false;
            s.walkAtPlace = true;
            return dao::Ok;
        }
        s.walk.startAtBeginning();
    } else if (!s.walkAtPlace) {
        s.walk.startAfter(s.place);
    }
    s.walkOnFirst = false;
    s.atFirst = false;
    s.walkAtPlace = true;
    switch (s.walk.step(now)) {
    case db::Cursor::Step::Row:
        s.setCurrent(s.walk.rowid(), State::Source::Walk);
        if (s.walk.isRunning()) {
            s.database->releaseReadersWhenIdle();
        }
        return dao::Ok;
    case db::Cursor::Step::End:
        s.current.reset();
        s.source = State::Source::None;
        return dao::Eof;
    case db::Cursor::Step::SqlFailed:
    case db::Cursor::Step::ReadFailed:
        break;
    }
    s.current.reset();
    s.source = State::Source::None;
    return dao::TableContent;
}

int clsTbAccess::DAO_RecFind(int mode, const QString& criteria, const DbParams& params)
{
    State& s = *d_;
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    if (mode != 1 && mode != 2) {
        return dao::MissingArgument;
    }
    if (!db::isSafeCriteria(criteria)) {
        return dao::SqlFailed;
    }
    // The find itself always reads the file afresh; the look only tells later
    // reads to read the records again, and is kept to a few a second.
    s.database->noteOtherWriters(std::chrono::milliseconds(200));
    s.cancelEditing();
    if (!s.finderSet || s.findCriteria != criteria || s.findParams != params) {
        s.finder.setQuery(s.database->raw(), s.use,
                          {&s.table, s.tableSql, s.whereWith(criteria.trimmed()), s.params + params, s.keys});
        s.finderSet = true;
        s.findCriteria = criteria;
        s.findParams = params;
    }
    if (mode == 2) {
        s.resolveFirst();
    }
    if (mode == 1 || !s.current) {
        s.finder.startAtBeginning();
    } else if (s.source != State::Source::Find || !s.finder.onRow() || s.finder.rowid() != *s.current) {
        // The next match after the current record in the selection's order.
        if (!s.positionOfCurrent(&s.scratch)) {
            s.finder.startAtBeginning();
        } else {
            s.finder.startAfter(s.scratch);
        }
    }
    switch (s.finder.step(s.changes())) {
    case db::Cursor::Step::Row:
        if (s.finder.isRunning()) {
            s.database->releaseReadersWhenIdle();
        }
        s.setCurrent(s.finder.rowid(), State::Source::Find);
        s.finder.positionOf(&s.place);
        s.atFirst = false;
        s.walkAtPlace = false;
        s.walkOnFirst = false;
        return dao::Ok;
    case db::Cursor::Step::End:
        return dao::NotFound;
    case db::Cursor::Step::SqlFailed:
        return dao::SqlFailed;
    case db::Cursor::Step::ReadFailed:
        break;
    }
    return dao::TableContent;
}

int clsTbAccess::DAO_KeyFind(const QString& criteria, const DbParams& params)
{
    State& s = *d_;
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    if (s.keyFindSql.isEmpty()
        || (s.keyFindCriteria.constData() != criteria.constData() && s.keyFindCriteria != criteria)) {
        if (!db::isSafeCriteria(criteria)) {
            return dao::SqlFailed;
        }
        QString sql = QStringLiteral("SELECT rowid");
        QString order;
        for (const db::OrderField& k : s.keys) {
            const QString name = db::quoteIdentifier(s.table.fields[k.field].name);
            sql += QLatin1String(", ") + name;
            order += name + (k.descending ? QLatin1String(" DESC, ") : QLatin1String(", "));
        }
        sql += QLatin1String(" FROM ") + s.tableSql;
        const QString where = s.whereWith(criteria.trimmed());
        if (!where.isEmpty()) {
            sql += QLatin1String(" WHERE (") + where + u')';
        }
        s.keyFindSql = sql + QLatin1String(" ORDER BY ") + order + QLatin1String("rowid LIMIT 1");
        s.keyFindCriteria = criteria;
        s.keyFindStatement = {};
    }
    s.database->noteOtherWriters(std::chrono::milliseconds(200));
    s.cancelEditing();
    DbStatement stmt = s.keptStatement(s.keyFindStatement, s.keyFindSql);
    if (!stmt.isValid() || stmt.parameterCount() != s.params.size() + params.size() || !stmt.bindParams(1, s.params)
        || !stmt.bindParams(static_cast<int>(s.params.size()) + 1, params)) {
        return dao::SqlFailed;
    }
    switch (stmt.step()) {
    case SQLITE_ROW:
        s.place.clear(static_cast<int>(s.keys.size()));
        s.place.append(stmt.raw());
        s.setCurrent(s.place.rowid(0), State::Source::Row);
        s.keyFoundRow = *s.current;
        s.keyFoundAt = s.changes();
        s.atFirst = false;
        s.walkAtPlace = false;
        s.walkOnFirst = false;
        return dao::Ok;
    case SQLITE_DONE:
        return dao::NotFound;
    default:
        return dao::TableContent;
    }
}

DbValue clsTbAccess::TBRec(const QString& field) const
{
    State& s = *d_;
    if (!s.open || !s.connected()) {
        return {};
    }
    return TBRec(s.fieldIndex(field));
}

int clsTbAccess::fieldIndex(const QString& field) const
{
    const State& s = *d_;
    return s.open ? s.table.indexOf(field) : -1;
}

DbValue clsTbAccess::TBRec(int index) const
{
    State& s = *d_;
    if (!s.open || !s.connected() || index < 0 || index >= static_cast<int>(s.table.fields.size())) {
        return {};
    }
    if (s.editing != State::Editing::None) {
        if (s.pendingSet[static_cast<std::size_t>(index)]) {
            return db::fromStored(s.pendingValue[static_cast<std::size_t>(index)]);
        }
        if (s.editing == State::Editing::Add) {
            return {};
        }
    }
    s.resolveFirst();
    if (!s.current) {
        return {};
    }
    if (db::Cursor* c = s.sourceCursor()) {
        const int column = c->columnOf(index);
        if (column >= 0 && c->rows().type(c->pos(), column) != db::RowChunk::Type::Missing) {
            return c->rows().value(c->pos(), column);
        }
        if (column < 0) {
            // Fetched with the following records from now on.
            s.learn(index);
            c->fieldsGrew();
        }
    } else {
        s.learn(index);
    }
    if (!s.loadRow(*s.current)) {
        return {};
    }
    return s.row.value(0, index);
}

bool clsTbAccess::hasField(const QString& field) const
{
    const State& s = *d_;
    return s.open && s.table.indexOf(field) >= 0;
}

int clsTbAccess::setTBRec(const QString& field, const DbValue& value)
{
    const State& s = *d_;
    return setTBRec(s.open ? s.table.indexOf(field) : -1, value);
}

int clsTbAccess::setTBRec(int index, const DbValue& value)
{
    State& s = *d_;
    if (!s.open) {
        return dao::TableClosed;
    }
    if (s.editing == State::Editing::None) {
        return dao::NotEditing;
    }
    if (index < 0 || index >= static_cast<int>(s.table.fields.size())) {
        s.pendingRefused = true;
        return dao::MissingArgument;
    }
    const auto at = static_cast<std::size_t>(index);
    // A refused value leaves the pending one as it was.
    const int status = db::toStored(s.table.fields[index].kind, value, &s.pendingValue[at]);
    if (status != dao::Ok) {
        // The record must not be stored without this value.
        s.pendingRefused = true;
        return status;
    }
    if (!s.pendingSet[at]) {
        s.pendingSet[at] = 1;
        s.pendingFields.push_back(index);
    }
    return dao::Ok;
}

int clsTbAccess::DAO_AddNew(bool)
{
    State& s = *d_;
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    s.cancelEditing();
    s.editing = State::Editing::Add;
    return dao::Ok;
}

int clsTbAccess::DAO_Edit(bool)
{
    State& s = *d_;
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    s.database->noteOtherWriters();
    s.cancelEditing();
    s.resolveFirst();
    // A record a key find gave exists while nothing was written since.
    const bool keyFound =
        s.current && s.source == State::Source::Row && s.keyFoundAt == s.changes() && s.keyFoundRow == *s.current;
    if (!s.current || (!keyFound && !s.sourceCursor() && !s.loadRow(*s.current))) {
        return dao::NotInitialised;
    }
    s.editing = State::Editing::Edit;
    return dao::Ok;
}

int clsTbAccess::DAO_Update()
{
    State& s = *d_;
    db::noteWriteStart(s.tableName);
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    if (s.editing == State::Editing::None) {
        return dao::NotEditing;
    }
    if (s.pendingRefused) {
        s.cancelEditing();
        return dao::UpdateFailed;
    }
    // The fields set, in field order.
    QList<int>& fields = s.writeFields;
    fields.clear();
    if (s.pendingFields.size() * 4 >= s.pendingSet.size()) {
        for (std::size_t f = 0; f < s.pendingSet.size(); ++f) {
            if (s.pendingSet[f]) {
                fields.append(static_cast<int>(f));
            }
        }
    } else {
        for (int f : s.pendingFields) {
            fields.append(f);
        }
        std::sort(fields.begin(), fields.end());
    }

    if (s.editing == State::Editing::Edit && fields.isEmpty()) {
        s.cancelEditing();
        return dao::Ok;
    }
    const bool adding = s.editing == State::Editing::Add;
    const QString& sql = s.writeSql(adding, fields);

    s.database->releaseReaders();
    DbStatement stmt = s.keptStatement(adding ? s.insertSql.kept : s.updateSql.kept, sql);
    if (!stmt.isValid()) {
        s.cancelEditing();
        return dao::UpdateFailed;
    }
    int position = 1;
    for (int f : fields) {
        stmt.bind(position++, s.pendingValue[static_cast<std::size_t>(f)]);
    }
    if (s.editing == State::Editing::Edit) {
        db::StoredValue key;
        key.type = db::StoredValue::Type::Integer;
        key.integer = *s.current;
        stmt.bind(position, key);
    }
    s.cancelEditing();
    if (stmt.step() != SQLITE_DONE) {
        return dao::UpdateFailed;
    }
    if (!adding && sqlite3_changes(s.database->raw()) != 1) {
        return dao::UpdateFailed;
    }
    ++s.use->changes;
    s.rowValid = false;
    if (adding) {
        // The new record becomes current; a "next" read goes on after it when
        // it belongs to the selection, else where reading stood.
        s.setCurrent(sqlite3_last_insert_rowid(s.database->raw()), State::Source::Row);
        if (s.criteria.isEmpty() && s.keys.empty()) {
            // Every record is selected, in rowid order: the place is the rowid.
            s.place.clear(0);
            s.place.appendRowid(*s.current);
            s.atFirst = false;
            s.walkAtPlace = false;
        } else if (s.selectedPlace(*s.current, &s.scratch)) {
            std::swap(s.place, s.scratch);
            s.atFirst = false;
            s.walkAtPlace = false;
        }
        s.walkOnFirst = false;
        return dao::Ok;
    }
    // A changed record that reading stood on: reading goes on after its new
    // place while it is still selected, else after the place it left.
    const bool placeIsCurrent = !s.atFirst
        && (s.walkAtPlace ? s.walk.onRow() && s.walk.rowid() == *s.current
                          : s.place.rows() > 0 && s.place.rowid(0) == *s.current);
    // Every record selected in rowid order: an edit leaves the place as it is.
    const bool placeMoves = !s.criteria.isEmpty() || !s.keys.empty();
    if (placeIsCurrent && placeMoves && s.selectedPlace(*s.current, &s.scratch)) {
        std::swap(s.place, s.scratch);
        s.walkAtPlace = false;
    }
    // A find of the next match goes on after the record's new place too.
    s.source = State::Source::Row;
    return dao::Ok;
}

int clsTbAccess::DAO_Delete(bool)
{
    State& s = *d_;
    db::noteWriteStart(s.tableName);
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    s.cancelEditing();
    s.resolveFirst();
    if (!s.current) {
        return dao::NotInitialised;
    }
    s.database->releaseReaders();
    DbStatement stmt =
        s.database->prepare(QStringLiteral("DELETE FROM ") + s.tableSql + QStringLiteral(" WHERE rowid = ?"));
    if (!stmt.isValid()) {
        return dao::DeleteFailed;
    }
    db::StoredValue key;
    key.type = db::StoredValue::Type::Integer;
    key.integer = *s.current;
    stmt.bind(1, key);
    if (stmt.step() != SQLITE_DONE || sqlite3_changes(s.database->raw()) != 1) {
        return dao::DeleteFailed;
    }
    ++s.use->changes;
    // Reading goes on after the place the record held.
    s.current.reset();
    s.source = State::Source::None;
    s.rowValid = false;
    return dao::Ok;
}

int clsTbAccess::DAO_CondDelete(const QString& criteria, const DbParams& params)
{
    State& s = *d_;
    db::noteWriteStart(s.tableName);
    if (!s.connected()) {
        return dao::DbClosed;
    }
    const DbTableInfo* table = s.database->table(s.tableName);
    if (!table) {
        return dao::TableOpenClose;
    }
    if (!db::isSafeCriteria(criteria)) {
        return dao::SqlFailed;
    }
    QString sql = QStringLiteral("DELETE FROM ") + db::quoteIdentifier(table->name);
    if (!criteria.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE (") + criteria.trimmed() + u')';
    }
    s.database->releaseReaders();
    DbStatement stmt = s.prepareWith(sql, params);
    if (!stmt.isValid()) {
        return dao::SqlFailed;
    }
    if (stmt.step() != SQLITE_DONE) {
        return dao::DeleteFailed;
    }
    ++s.database->tableUse(table->name.toUpper())->changes;
    return dao::Ok;
}

int clsTbAccess::DAO_BeginTrans()
{
    db::noteTransactionStep();
    const DbHandle& on = d_->workspace ? d_->workspace : d_->database;
    if (!on || !on->isOpen()) {
        return dao::DbClosed;
    }
    return on->beginTransaction();
}

int clsTbAccess::DAO_CommitTrans()
{
    db::noteTransactionStep();
    const DbHandle& on = d_->workspace ? d_->workspace : d_->database;
    if (!on || !on->isOpen()) {
        return dao::DbClosed;
    }
    return on->commitTransaction();
}

int clsTbAccess::DAO_RollbackTrans()
{
    const DbHandle& on = d_->workspace ? d_->workspace : d_->database;
    if (!on || !on->isOpen()) {
        return dao::DbClosed;
    }
    return on->rollbackTransaction();
}

int clsTbAccess::DAO_TableClose()
{
    d_->reset();
    return dao::Ok;
}

} // namespace vek
