#include "prefecture_update.h"

#include "db_access.h"
#include "record_store.h"
#include "transaction.h"

namespace vek998 {

using vek::DbValue;

namespace {

vek::RecordFields rowFields(const PrefectureRow& row)
{
    return {{QStringLiteral("KENCD"), DbValue::integer(row.kencd)},
            {QStringLiteral("SHICD"), DbValue::integer(row.shicd)},
            {QStringLiteral("KENNAM"), DbValue::text(row.kennam)},
            {QStringLiteral("SHINAM"), DbValue::text(row.shinam)},
            {QStringLiteral("DSPKBN"), DbValue::integer(row.dspkbn)}};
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
    // Nothing changes unless every row is in: leaving before the commit rolls back.
    vek::Transaction tx(db, table);
    tx.run([&] { return table.DAO_CondDelete(QStringLiteral("KENCD <> ?"), {DbValue::integer(0)}); });
    tx.run([&] {
        const std::int64_t count = table.DAO_TableOpen(QString(), QString());
        return count < 0 ? static_cast<int>(count) : 0;
    });
    int line = 0;
    for (const QList<PrefectureRow>& rows : file.rowsByLine) {
        if (!tx.ok()) {
            break;
        }
        ++line;
        for (const PrefectureRow& row : rows) {
            tx.run([&] { return vek::addRecord(table, rowFields(row)); });
        }
        if (tx.ok() && afterLine) {
            afterLine(line);
        }
    }
    if (const int status = tx.commit(); status < 0) {
        return status;
    }
    if (const int status = table.DAO_TableClose(); status < 0) {
        return status;
    }
    return db.DAO_DBClose();
}

} // namespace vek998
