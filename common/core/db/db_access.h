#pragma once

// The database access component: one clsDbAccess per database file, one
// clsTbAccess per table. Every member returns a status (0 or more success, a
// negative code of dao_status.h otherwise); nothing throws.
//
// Criteria and sort texts are fixed texts written in the code. A criteria text is
// a condition without its keyword, with "?" for every value, and the values are
// bound from the params list: DAO_TableOpen("KEY = ?", "", {DbValue::text("KANRI")}).
// A sort text is a list of field names ("SYRFLG, SYOZOK"). Values are never pasted
// into either text.

#include "amount.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace vek {

// A field value: null, text or number (every number is an Amount).
class DbValue {
public:
    DbValue() = default; // null
    static DbValue text(const QString& text);
    static DbValue number(Amount number)
    {
        DbValue v;
        v.kind_ = Kind::Number;
        v.number_ = number;
        return v;
    }
    static DbValue integer(std::int64_t whole) { return number(Amount::fromInt(whole)); }

    bool isNull() const { return kind_ == Kind::Null; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNumber() const { return kind_ == Kind::Number; }

    // Null reads as "" and 0; a number reads as its text; a text that is no number reads as 0.
    QString toText() const;
    Amount toAmount() const { return kind_ == Kind::Number ? number_ : textOrNullAmount(); }
    // Whole part (floor) of toAmount().
    std::int64_t toInt() const;

    bool operator==(const DbValue&) const = default;

private:
    Amount textOrNullAmount() const;

    enum class Kind { Null, Text, Number };
    Kind kind_ = Kind::Null;
    QString text_;
    Amount number_;
};

using DbParams = QList<DbValue>;

class DbConnection; // one open database file, shared by its database and table objects
using DbHandle = std::shared_ptr<DbConnection>;

class clsDbAccess {
public:
    clsDbAccess();
    ~clsDbAccess(); // closes the database when still open
    clsDbAccess(const clsDbAccess&) = delete;
    clsDbAccess& operator=(const clsDbAccess&) = delete;

    // The bare INI name in the settings folder ("VEK.INI", "VEKENV.INI") whose
    // [DB] PATH and NAME locate the database file.
    void setDBIniNameString(const QString& iniName);
    QString DBIniNameString() const;

    // Opens the file the INI names (never creates it); 0 when open.
    int DAO_DBOpen();
    int DAO_DBClose();
    bool isOpen() const;

    DbHandle DBDatabase() const;
    // The workspace is the connection: a transaction begun through any table
    // object covers every table object of this database.
    DbHandle DBWorkspace() const;

    // Reads PATH and NAME from the INI without opening; 0 = found.
    int DAO_GetDbPathName();
    QString DBPathString() const;
    QString DBNameString() const;

private:
    QString iniName_;
    QString path_;
    QString name_;
    DbHandle connection_;
};

class clsTbAccess {
public:
    clsTbAccess();
    ~clsTbAccess();
    clsTbAccess(const clsTbAccess&) = delete;
    clsTbAccess& operator=(const clsTbAccess&) = delete;

    void setTBDatabase(const DbHandle& database);
    void setTBNameString(const QString& tableName); // case-blind
    QString TBNameString() const;
    void setTBWorkspace(const DbHandle& workspace);
    // The fields the walks of this object read, declared before DAO_TableOpen
    // (case-blind; unknown names are left out): every open from now on fetches
    // them from the first record on. Without it a field is fetched once it was
    // first read, and a field first read in the middle of a sorted walk costs
    // one more query for every record of that walk.
    void setTBReadFields(const QStringList& fields);

    // Selects the records that match (empty criteria = all) in the given order
    // (empty = insertion order; equal keys keep insertion order). The number of
    // records, or a negative status: -2 unknown table, -5 database not open, -66
    // a criteria text holding a quote, ";", "--" or "/*", a sort text that is not
    // a list of the table's fields (each optionally ASC or DESC), or values that
    // do not match the "?" marks. After an open with records the first one is
    // current.
    std::int64_t DAO_TableOpen(const QString& criteria, const QString& order, const DbParams& params = {});
    // As DAO_TableOpen, without counting the records: 0 or a negative status.
    // For a table that is only searched with finds, where counting a large
    // selection would be the whole cost of the open.
    int DAO_TableOpenUncounted(const QString& criteria, const QString& order, const DbParams& params = {});
    // 1 first, 2 next record of the selection (right after the open, 2 gives the
    // first). 0 = a record is current, -9 past the end.
    int DAO_RecRead(int mode);
    // 1: the first match of the selection, 2: the next match after the current
    // record. 0 found (now current), -8 none. Sees records added, changed or deleted
    // earlier through the same database; a following DAO_RecRead(2) goes on after it.
    int DAO_RecFind(int mode, const QString& criteria, const DbParams& params = {});
    // The first match of the selection, as DAO_RecFind(1, ...), for work that
    // finds record after record by the same key fields (a merge): one statement
    // is prepared for the criteria text and kept for the next call with other
    // values, and only the record's place is read (its fields are read when
    // asked). 0 found (now current; DAO_Edit edits it, a following
    // DAO_RecRead(2) goes on after it), -8 none.
    int DAO_KeyFind(const QString& criteria, const DbParams& params = {});

    // A field of the current record (or of the record being added or edited); null
    // when the field holds none or no record is current.
    DbValue TBRec(const QString& field) const;
    // Whether the open table has the field (case-blind); false when not open.
    bool hasField(const QString& field) const;
    // The position of a field in the open table (case-blind), for the index
    // forms of TBRec and setTBRec: a walk resolves its fields once after the
    // open instead of by name for every record. -1 when unknown or not open;
    // valid until the table object is opened on another table.
    int fieldIndex(const QString& field) const;
    // TBRec and setTBRec by position (fieldIndex); a position outside the
    // table reads null and is refused as an unknown field.
    DbValue TBRec(int field) const;
    int setTBRec(int field, const DbValue& value);
    // Sets a field between DAO_AddNew / DAO_Edit and DAO_Update, converted to the
    // field's type. Negative when the field is unknown, no add or edit runs, or the
    // value does not fit the field (16-bit range, more than 15 significant digits,
    // a text that is no number for a numeric field; a blank text stores 0); after
    // such a refusal DAO_Update stores nothing and gives -12.
    int setTBRec(const QString& field, const DbValue& value);

    // The flag is accepted and has no meaning. After DAO_AddNew + DAO_Update the
    // new record is current.
    int DAO_AddNew(bool flag = true);
    int DAO_Edit(bool flag = true);
    int DAO_Update();
    int DAO_Delete(bool flag = true);
    // Deletes every row of the table that matches (empty criteria = all rows).
    // Works before DAO_TableOpen and while other table objects hold the table.
    int DAO_CondDelete(const QString& criteria, const DbParams& params = {});

    // On the workspace (else the database): BEGIN IMMEDIATE / COMMIT. There is
    // no implicit commit: a database closed or a process ended inside a
    // transaction leaves the file as it was before it.
    int DAO_BeginTrans();
    int DAO_CommitTrans();
    // Undoes the open transaction (-17 when none is open); records read
    // afterwards show the file as it was before the transaction.
    int DAO_RollbackTrans();

    int DAO_TableClose();

private:
    struct State;
    std::unique_ptr<State> d_;
};

} // namespace vek
