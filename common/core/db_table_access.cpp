// clsTbAccess: one table of an open database.
//
// The selection of an open is held as the ordered list of its rowids
// (criteria, then the sort fields, then rowid, so that equal keys keep
// insertion order). Reads walk that list; a find runs a fresh indexed query
// limited to one row, so it sees every change made through the connection.
// Whenever the connection has written since the list was built, the list is
// read again before the next read, and the walk goes on after the current
// record (or after the place where a deleted one stood).

#include "db_access.h"

#include "dao_status.h"
#include "db_connection.h"
#include "db_sql_check.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace vek {
namespace {

constexpr int kAhead = 200;

} // namespace

struct clsTbAccess::State {
    DbHandle database;
    DbHandle workspace;
    QString tableName;

    bool open = false;
    DbTableInfo table;
    QString tableSql;  // quoted name
    QString criteria;  // selection condition, "" for all rows
    QString orderSql;  // checked ORDER BY list without rowid, "" for insertion order
    DbParams params;
    QString loadSql;   // reads one record by rowid
    QString findCriteria; // the last find's criteria and its statement text
    QString findSql;
    QString findFirstSql;
    QString aheadSql;  // reads kAhead records by rowid

    std::vector<std::int64_t> rows; // the selection in order
    std::uint64_t rowsAt = 0;       // change count the list was built at

    std::optional<std::int64_t> current;
    // Index in rows of the record the next "next" read gives; unknown after a
    // find or an add until it is worked out from the current record.
    std::size_t next = 0;
    bool nextKnown = false;
    // Right after the open the first record is current and a "next" read gives
    // that same record.
    bool atOpen = false;
    // The found record that was deleted, changed or left for an added one
    // before the next index was worked out: when it is no longer selected,
    // reading goes on after the place it held.
    std::optional<std::int64_t> place;

    // The current record's fields, read once per record and change count.
    mutable QList<db::StoredValue> cache; // converted when a field is read
    mutable std::int64_t cacheRow = 0;
    mutable std::uint64_t cacheAt = 0;
    mutable bool cacheValid = false;
    // Records read ahead of a walk through the selection, by rowid.
    QHash<std::int64_t, QList<db::StoredValue>> ahead;
    std::uint64_t aheadAt = 0;

    struct WriteSql {
        QList<int> fields;
        QString sql;
    };
    WriteSql insertSql;
    WriteSql updateSql;

    enum class Editing { None, Add, Edit };
    Editing editing = Editing::None;
    QHash<int, db::StoredValue> pending;
    bool pendingRefused = false;

    bool connected() const { return database && database->isOpen(); }

    // The status of a call that needs an open table on an open database.
    int readyStatus() const
    {
        if (!open) {
            return dao::TableClosed;
        }
        return connected() ? int(dao::Ok) : int(dao::DbClosed);
    }

    QString whereClause(const QString& extra) const
    {
        if (criteria.isEmpty() && extra.isEmpty()) {
            return {};
        }
        if (extra.isEmpty()) {
            return QStringLiteral(" WHERE (") + criteria + u')';
        }
        if (criteria.isEmpty()) {
            return QStringLiteral(" WHERE (") + extra + u')';
        }
        return QStringLiteral(" WHERE (") + criteria + QStringLiteral(") AND (") + extra + u')';
    }

    QString orderByClause() const
    {
        return QStringLiteral(" ORDER BY ") + (orderSql.isEmpty() ? QStringLiteral("rowid") : orderSql + QStringLiteral(", rowid"));
    }

    QString fieldList() const
    {
        QStringList names;
        for (const DbFieldInfo& f : table.fields) {
            names << db::quoteIdentifier(f.name);
        }
        return names.join(QLatin1String(", "));
    }

    // Prepares a statement and binds the values of its criteria texts; invalid
    // when the text cannot be run or the values do not match its "?" marks.
    DbStatement prepareWith(const QString& sql, const DbParams& values)
    {
        DbStatement stmt = database->prepare(sql);
        if (!stmt.isValid() || stmt.parameterCount() != values.size() || !stmt.bindParams(1, values)) {
            return {};
        }
        return stmt;
    }

    // Reads the selection again; false when the statement fails.
    bool buildRows()
    {
        DbStatement stmt = prepareWith(QStringLiteral("SELECT rowid FROM ") + tableSql + whereClause({}) + orderByClause(), params);
        if (!stmt.isValid()) {
            return false;
        }
        std::vector<std::int64_t> fresh;
        int rc;
        while ((rc = stmt.step()) == SQLITE_ROW) {
            fresh.push_back(stmt.columnInt(0));
        }
        if (rc != SQLITE_DONE) {
            return false;
        }
        const std::vector<std::int64_t> old = std::move(rows);
        rows = std::move(fresh);
        rowsAt = database->changeCount();

        const auto at = current ? std::find(rows.begin(), rows.end(), *current) : rows.end();
        if (at != rows.end()) {
            next = static_cast<std::size_t>(at - rows.begin()) + (atOpen ? 0 : 1);
        } else if (nextKnown || place) {
            // The current record is gone: go on with the first record after it
            // that is still selected.
            const std::unordered_set<std::int64_t> present(rows.begin(), rows.end());
            std::size_t oldNext = next;
            if (!nextKnown) {
                const auto was = std::find(old.begin(), old.end(), *place);
                oldNext = was == old.end() ? old.size() : static_cast<std::size_t>(was - old.begin()) + 1;
            }
            next = rows.size();
            for (std::size_t i = oldNext; i < old.size(); ++i) {
                if (present.count(old[i])) {
                    next = static_cast<std::size_t>(std::find(rows.begin(), rows.end(), old[i]) - rows.begin());
                    break;
                }
            }
        } else {
            next = rows.size();
        }
        nextKnown = true;
        place.reset();
        return true;
    }

    // Brings the list up to date and works out the next index. False on failure.
    bool settle()
    {
        if (rowsAt != database->changeCount()) {
            return buildRows();
        }
        if (!nextKnown) {
            const auto at = current ? std::find(rows.begin(), rows.end(), *current) : rows.end();
            next = at == rows.end() ? rows.size() : static_cast<std::size_t>(at - rows.begin()) + (atOpen ? 0 : 1);
            nextKnown = true;
        }
        return true;
    }

    // Reads the fields of a record into the cache; false when it no longer exists.
    bool load(std::int64_t rowid) const
    {
        if (cacheValid && cacheRow == rowid && cacheAt == database->changeCount()) {
            return true;
        }
        cacheValid = false;
        if (aheadAt == database->changeCount()) {
            const auto it = ahead.constFind(rowid);
            if (it != ahead.constEnd()) {
                cache = it.value();
                cacheRow = rowid;
                cacheAt = aheadAt;
                cacheValid = true;
                return true;
            }
        }
        DbStatement stmt = database->prepare(loadSql);
        if (!stmt.isValid()) {
            return false;
        }
        db::StoredValue key;
        key.type = db::StoredValue::Type::Integer;
        key.integer = rowid;
        stmt.bind(1, key);
        if (stmt.step() != SQLITE_ROW) {
            return false;
        }
        cache.clear();
        for (int i = 0; i < table.fields.size(); ++i) {
            cache << stmt.column(i);
        }
        cacheRow = rowid;
        cacheAt = database->changeCount();
        cacheValid = true;
        return true;
    }

    // Reads the records of the selection from index `from` on in one statement,
    // so that a walk through a large selection does not run one per record.
    void readAhead(std::size_t from)
    {
        if (aheadAt == database->changeCount() && ahead.contains(rows[from])) {
            return;
        }
        ahead.clear();
        aheadAt = database->changeCount();
        DbStatement stmt = database->prepare(aheadSql);
        if (!stmt.isValid()) {
            return;
        }
        for (int i = 0; i < kAhead; ++i) {
            db::StoredValue key;
            key.type = db::StoredValue::Type::Integer;
            key.integer = rows[std::min(from + i, rows.size() - 1)];
            stmt.bind(i + 1, key);
        }
        while (stmt.step() == SQLITE_ROW) {
            QList<db::StoredValue> values;
            values.reserve(table.fields.size());
            for (int i = 0; i < table.fields.size(); ++i) {
                values << stmt.column(i + 1);
            }
            ahead.insert(stmt.columnInt(0), values);
        }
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
        QStringList names;
        for (int f : fields) {
            names << db::quoteIdentifier(table.fields[f].name);
        }
        if (!adding) {
            cached.sql = QStringLiteral("UPDATE ") + tableSql + QStringLiteral(" SET ") + names.join(QLatin1String(" = ?, "))
                + QStringLiteral(" = ? WHERE rowid = ?");
        } else if (fields.isEmpty()) {
            cached.sql = QStringLiteral("INSERT INTO ") + tableSql + QStringLiteral(" DEFAULT VALUES");
        } else {
            cached.sql = QStringLiteral("INSERT INTO ") + tableSql + QStringLiteral(" (") + names.join(QLatin1String(", "))
                + QStringLiteral(") VALUES (") + QStringList(fields.size(), QStringLiteral("?")).join(QLatin1String(", ")) + u')';
        }
        return cached.sql;
    }

    void cancelEditing()
    {
        editing = Editing::None;
        pending.clear();
        pendingRefused = false;
    }

    void reset()
    {
        open = false;
        rows.clear();
        current.reset();
        next = 0;
        nextKnown = false;
        atOpen = false;
        place.reset();
        cacheValid = false;
        ahead.clear();
        cancelEditing();
    }

    // Before the current record is deleted, changed or replaced by an added
    // one: keeps where reading stands, worked out now when the selection is up
    // to date, else when it is read again.
    void keepPlace()
    {
        if (!nextKnown && rowsAt == database->changeCount()) {
            settle();
        }
        if (!nextKnown && current) {
            place = current;
        }
    }
};

clsTbAccess::clsTbAccess() : d_(std::make_unique<State>()) {}

clsTbAccess::~clsTbAccess() = default;

void clsTbAccess::setTBDatabase(const DbHandle& database)
{
    d_->database = database;
}

void clsTbAccess::setTBNameString(const QString& tableName)
{
    d_->tableName = tableName;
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
    State& s = *d_;
    s.reset();
    if (!s.connected()) {
        return dao::DbClosed;
    }
    const DbTableInfo* table = s.database->table(s.tableName);
    if (!table) {
        return dao::TableOpenClose;
    }
    const auto orderSql = db::orderClause(order, table->fieldNames());
    if (!orderSql || !db::isSafeCriteria(criteria)) {
        return dao::SqlFailed;
    }
    s.database->noteOtherWriters();
    s.table = *table;
    s.tableSql = db::quoteIdentifier(table->name);
    s.criteria = criteria.trimmed();
    s.orderSql = *orderSql;
    s.params = params;
    s.loadSql = QStringLiteral("SELECT ") + s.fieldList() + QStringLiteral(" FROM ") + s.tableSql + QStringLiteral(" WHERE rowid = ?");
    s.aheadSql = QStringLiteral("SELECT rowid, ") + s.fieldList() + QStringLiteral(" FROM ") + s.tableSql
        + QStringLiteral(" WHERE rowid IN (") + QStringList(kAhead, QStringLiteral("?")).join(u',') + u')';
    s.findCriteria.clear();
    s.findSql.clear();
    s.insertSql = {};
    s.updateSql = {};
    s.nextKnown = false;
    if (!s.buildRows()) {
        s.reset();
        return dao::SqlFailed;
    }
    s.open = true;
    if (!s.rows.empty()) {
        s.current = s.rows.front();
        s.atOpen = true;
        s.next = 0;
    }
    return static_cast<std::int64_t>(s.rows.size());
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
    if (!s.settle()) {
        return dao::TableContent;
    }
    if (mode == 1) {
        s.next = 0;
    }
    s.atOpen = false;
    // A record deleted by another program since the list was read is skipped.
    while (s.next < s.rows.size()) {
        s.readAhead(s.next);
        const std::int64_t rowid = s.rows[s.next++];
        if (s.load(rowid)) {
            s.current = rowid;
            return dao::Ok;
        }
    }
    s.current.reset();
    return dao::Eof;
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
    // reads to read the selection again, and is kept to a few a second.
    s.database->noteOtherWriters(std::chrono::milliseconds(200));
    s.cancelEditing();
    const DbParams all = s.params.isEmpty() ? params : s.params + params;
    if (s.findSql.isEmpty() || s.findCriteria != criteria) {
        s.findCriteria = criteria;
        s.findSql = QStringLiteral("SELECT rowid FROM ") + s.tableSql + s.whereClause(criteria.trimmed()) + s.orderByClause();
        // The first match comes with its fields, so reading them runs nothing more.
        s.findFirstSql = QStringLiteral("SELECT rowid, ") + s.fieldList() + QStringLiteral(" FROM ") + s.tableSql
            + s.whereClause(criteria.trimmed()) + s.orderByClause() + QStringLiteral(" LIMIT 1");
    }
    const QString& base = s.findSql;

    std::optional<std::int64_t> found;
    if (mode == 1 || !s.current) {
        DbStatement stmt = s.prepareWith(s.findFirstSql, all);
        if (!stmt.isValid()) {
            return dao::SqlFailed;
        }
        const int rc = stmt.step();
        if (rc == SQLITE_ROW) {
            found = stmt.columnInt(0);
            s.cache.clear();
            for (int i = 0; i < s.table.fields.size(); ++i) {
                s.cache << stmt.column(i + 1);
            }
            s.cacheRow = *found;
            s.cacheAt = s.database->changeCount();
            s.cacheValid = true;
        } else if (rc != SQLITE_DONE) {
            return dao::SqlFailed;
        }
    } else {
        // The next match after the current record in the selection's order.
        if (!s.settle()) {
            return dao::TableContent;
        }
        const auto at = std::find(s.rows.begin(), s.rows.end(), *s.current);
        const std::size_t from = at == s.rows.end() ? s.next : static_cast<std::size_t>(at - s.rows.begin()) + 1;
        std::unordered_set<std::int64_t> matches;
        DbStatement stmt = s.prepareWith(base, all);
        if (!stmt.isValid()) {
            return dao::SqlFailed;
        }
        int rc;
        while ((rc = stmt.step()) == SQLITE_ROW) {
            matches.insert(stmt.columnInt(0));
        }
        if (rc != SQLITE_DONE) {
            return dao::SqlFailed;
        }
        for (std::size_t i = from; i < s.rows.size(); ++i) {
            if (matches.count(s.rows[i])) {
                found = s.rows[i];
                break;
            }
        }
    }
    if (!found) {
        return dao::NotFound;
    }
    s.current = found;
    s.atOpen = false;
    s.nextKnown = false;
    s.place.reset();
    return dao::Ok;
}

DbValue clsTbAccess::TBRec(const QString& field) const
{
    const State& s = *d_;
    if (!s.open || !s.connected()) {
        return {};
    }
    const int index = s.table.indexOf(field);
    if (index < 0) {
        return {};
    }
    if (s.editing != State::Editing::None) {
        const auto it = s.pending.constFind(index);
        if (it != s.pending.constEnd()) {
            return db::fromStored(it.value());
        }
        if (s.editing == State::Editing::Add) {
            return {};
        }
    }
    if (!s.current || !s.load(*s.current)) {
        return {};
    }
    return db::fromStored(s.cache.value(index));
}

bool clsTbAccess::hasField(const QString& field) const
{
    const State& s = *d_;
    return s.open && s.table.indexOf(field) >= 0;
}

int clsTbAccess::setTBRec(const QString& field, const DbValue& value)
{
    State& s = *d_;
    if (!s.open) {
        return dao::TableClosed;
    }
    if (s.editing == State::Editing::None) {
        return dao::NotEditing;
    }
    const int index = s.table.indexOf(field);
    if (index < 0) {
        s.pendingRefused = true;
        return dao::MissingArgument;
    }
    db::StoredValue stored;
    const int status = db::toStored(s.table.fields[index].kind, value, &stored);
    if (status != dao::Ok) {
        // The record must not be stored without this value.
        s.pendingRefused = true;
        return status;
    }
    s.pending.insert(index, stored);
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
    if (!s.current || !s.load(*s.current)) {
        return dao::NotInitialised;
    }
    s.editing = State::Editing::Edit;
    return dao::Ok;
}

int clsTbAccess::DAO_Update()
{
    State& s = *d_;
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
    QList<int> fields = s.pending.keys();
    std::sort(fields.begin(), fields.end());

    if (s.editing == State::Editing::Edit && fields.isEmpty()) {
        s.cancelEditing();
        return dao::Ok;
    }
    const QString& sql = s.writeSql(s.editing == State::Editing::Add, fields);

    DbStatement stmt = s.database->prepare(sql);
    if (!stmt.isValid()) {
        s.cancelEditing();
        return dao::UpdateFailed;
    }
    int position = 1;
    for (int f : fields) {
        stmt.bind(position++, s.pending.value(f));
    }
    if (s.editing == State::Editing::Edit) {
        db::StoredValue key;
        key.type = db::StoredValue::Type::Integer;
        key.integer = *s.current;
        stmt.bind(position, key);
    }
    const bool adding = s.editing == State::Editing::Add;
    s.cancelEditing();
    if (stmt.step() != SQLITE_DONE) {
        return dao::UpdateFailed;
    }
    if (!adding && sqlite3_changes(s.database->raw()) != 1) {
        return dao::UpdateFailed;
    }
    s.keepPlace();
    s.database->noteChange();
    if (adding) {
        // The new record becomes current; a "next" read goes on after it when
        // it belongs to the selection, else where reading stood.
        s.current = sqlite3_last_insert_rowid(s.database->raw());
        s.atOpen = false;
    }
    return dao::Ok;
}

int clsTbAccess::DAO_Delete(bool)
{
    State& s = *d_;
    if (const int status = s.readyStatus(); status != dao::Ok) {
        return status;
    }
    s.cancelEditing();
    if (!s.current) {
        return dao::NotInitialised;
    }
    // Work out where reading goes on before the record is gone.
    s.keepPlace();
    s.atOpen = false;
    DbStatement stmt = s.database->prepare(QStringLiteral("DELETE FROM ") + s.tableSql + QStringLiteral(" WHERE rowid = ?"));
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
    s.database->noteChange();
    s.current.reset();
    return dao::Ok;
}

int clsTbAccess::DAO_CondDelete(const QString& criteria, const DbParams& params)
{
    State& s = *d_;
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
    DbStatement stmt = s.prepareWith(sql, params);
    if (!stmt.isValid()) {
        return dao::SqlFailed;
    }
    if (stmt.step() != SQLITE_DONE) {
        return dao::DeleteFailed;
    }
    s.database->noteChange();
    return dao::Ok;
}

int clsTbAccess::DAO_BeginTrans()
{
    const DbHandle& on = d_->workspace ? d_->workspace : d_->database;
    if (!on || !on->isOpen()) {
        return dao::DbClosed;
    }
    return on->beginTransaction();
}

int clsTbAccess::DAO_CommitTrans()
{
    const DbHandle& on = d_->workspace ? d_->workspace : d_->database;
    if (!on || !on->isOpen()) {
        return dao::DbClosed;
    }
    return on->commitTransaction();
}

int clsTbAccess::DAO_TableClose()
{
    d_->reset();
    return dao::Ok;
}

} // namespace vek
