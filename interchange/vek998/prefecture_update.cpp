#include "prefecture_update.h"

#include "db_access.h"

namespace vek998 {

using vek::DbValue;

namespace {

int addRow(vek::clsTbAccess& table, const PrefectureRow& row)
{
    if (const int status = table.DAO_AddNew(); status < 0) {
        return status;
    }
    table.setTBRec(QStringLiteral("KENCD"), DbValue::integer(row.kencd));
    table.setTBRec(QStringLiteral("SHICD"), DbValue::integer(row.shicd));
    table.setTBRec(QStringLiteral("KENNAM"), DbValue::text(row.kennam));
    table.setTBRec(QStringLiteral("SHINAM"), DbValue::text(row.shinam));
    table.setTBRec(QStringLiteral("DSPKBN"), DbValue::integer(row.dspkbn));
    return table.DAO_Update(); // a refused value fails here
}

} // namespace

int prsPrefectureUpdate(const PrefectureFile& file, const std::function<void(int line)>& afterLine)
{
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEKENV.INI"));
    if (const int status = db.DAO_DBOpen(); status < 0) {
        return status;
    }
    vek::clsTbAccess table;
    table.setTBDatabase(db.DBDatabase());
    table.setTBNameString(QStringLiteral("市町村"));
    table.setTBWorkspace(db.DBWorkspace());
    // Leaving before the commit closes the database, which drops the transaction.
    if (const int status = table.DAO_BeginTrans(); status < 0) {
        return status;
    }
    if (const int status = table.DAO_CondDelete(QStringLiteral("KENCD <> ?"), {DbValue::integer(0)}); status < 0) {
        return status;
    }
    if (const std::int64_t count = table.DAO_TableOpen(QString(), QString()); count < 0) {
        return static_cast<int>(count);
    }
    int line = 0;
    for (const QList<PrefectureRow>& rows : file.rowsByLine) {
        ++line;
        for (const PrefectureRow& row : rows) {
            if (const int status = addRow(table, row); status < 0) {
                return status;
            }
        }
        if (afterLine) {
            afterLine(line);
        }
    }
    if (const int status = table.DAO_CommitTrans(); status < 0) {
        return status;
    }
    if (const int status = table.DAO_TableClose(); status < 0) {
        return status;
    }
    return db.DAO_DBClose();
}

} // namespace vek998
