#include "master_restore.h"

#include "backup_format.h"

#include "csv_field.h"
#include "message.h"
#include "record_store.h"
#include "shared_messages.h"
#include "transaction.h"

#include <QHash>

#include <algorithm>

namespace vek980 {

using namespace vek::saverestore;
using vek::clsTbAccess;
using vek::DbValue;

namespace {

// The key of a record as the table compares it (texts without regard to case);
// nothing for a key that may stand more than once (staff code 0, which the
// restore keeps apart from the master it replaces).
std::optional<QString> duplicateKey(Master master, const MasterRecord& record)
{
    const DbValue& key = record.front();
    if (master == Master::Staff) {
        return key.toAmount().isZero() ? std::nullopt : std::optional<QString>(key.toAmount().toString());
    }
    return key.toText().toUpper();
}

} // namespace

QString MasterFile::reason() const
{
    if (fault) {
        return fault->text();
    }
    if (empty) {
        return vek::kMsgNothingFound + QString::fromUtf16(vek::kCrLf) + QStringLiteral("( ") + path
            + QStringLiteral(" )");
    }
    return file.text();
}

const MasterLayout& masterLayout(Master master)
{
    // The file, the records replaced and the key's name as the clerk knows it.
    static const MasterLayout layouts[] = {
        {masterFileLayout(Master::Management), QString(), {}, QStringLiteral("キー")},
        {masterFileLayout(Master::Staff),
         QStringLiteral("SYOKCD <> ?"),
         {DbValue::integer(0)},
         QStringLiteral("職員コード")},
        {masterFileLayout(Master::Department), QString(), {}, QStringLiteral("所属コード")},
    };
    return layouts[static_cast<int>(master)];
}

MasterRecord masterRecord(Master master, QStringView line)
{
    MasterRecord record;
    const QList<MasterColumn>& cols = masterLayout(master).columns;
    const vek::CsvFields fields(line);
    record.reserve(cols.size());
    for (int c = 0; c < cols.size(); ++c) {
        record << (cols[c].text ? DbValue::text(fields.text(c + 1)) : DbValue::number(fields.cur(c + 1)));
    }
    return record;
}

MasterFile readMasterFile(Master master, const QString& path)
{
    const MasterLayout& layout = masterLayout(master);
    MasterFile result;
    QHash<QString, int> keys; // key -> line
    QList<vek::db::FieldKind> kinds;
    for (const MasterColumn& c : layout.columns) {
        kinds << fieldKind(layout.table, c.field);
    }
    // The files come from elsewhere and may carry columns after the last one read.
    vek::Cp932LineReader in(path, vek::csvLineBound(std::max<int>(layout.columns.size(), 32)));
    if (!in.open()) {
        result.file = in.error();
        return result;
    }
    bool anyRecordLine = false;
    while (const auto line = in.readLine()) {
        anyRecordLine = anyRecordLine || !line->trimmed().isEmpty();
        const vek::CsvFields fields(*line);
        for (int c = 0; c < layout.columns.size(); ++c) {
            // The amount getter reads a value that is no number, or one too large
            // for an amount, as 0: the text itself is checked first.
            if (const auto fault =
                    layout.columns[c].text ? std::nullopt : vek::readNumberText(fields.text(c + 1)).fault) {
                result.fault = LineFault{faultKind(*fault),  path, in.lineNumber(), c + 1, layout.columns[c].field,
                                         fields.text(c + 1), 0};
                return result;
            }
        }
        MasterRecord record = masterRecord(master, *line);
        for (int c = 0; c < record.size(); ++c) {
            const QString& field = layout.columns[c].field;
            if (const auto kind = checkFits(kinds[c], record[c])) {
                result.fault = LineFault{*kind, path, in.lineNumber(), c + 1, field, fields.text(c + 1), 0};
                return result;
            }
        }
        if (const auto key = duplicateKey(master, record)) {
            if (const auto earlier = keys.constFind(*key); earlier != keys.constEnd()) {
                result.fault =
                    LineFault{LineFault::Kind::Duplicate,
                              path,
                              in.lineNumber(),
                              1,
                              layout.keyName,
                              record.front().isText() ? record.front().toText() : record.front().toAmount().toString(),
                              earlier.value()};
                return result;
            }
            keys.insert(*key, in.lineNumber());
        }
        result.records << record;
    }
    result.file = in.error();
    if (result.file.ok()) {
        result.fault = cutShortFault(path, in.lineNumber());
    }
    // A blank or wrong medium must not empty the master.
    result.empty = result.file.ok() && !result.fault && !anyRecordLine;
    result.path = path;
    if (!result.ok()) {
        result.records.clear();
    }
    return result;
}

int replaceMaster(vek::clsDbAccess& db, Master master, const QList<MasterRecord>& records)
{
    const MasterLayout& layout = masterLayout(master);
    clsTbAccess tb;
    tb.setTBDatabase(db.DBDatabase());
    tb.setTBNameString(layout.table);
    // The old records go and the new ones come in one step: a failure leaves the master as it was.
    vek::Transaction tx(db, tb);
    tx.run([&] { return tb.DAO_CondDelete(layout.deleteCriteria, layout.deleteParams); });
    tx.run([&] {
        const std::int64_t opened = tb.DAO_TableOpen(QString(), QString());
        return opened < 0 ? static_cast<int>(opened) : 0;
    });
    for (const MasterRecord& record : records) {
        vek::RecordFields fields;
        fields.reserve(record.size());
        for (int c = 0; c < record.size(); ++c) {
            fields.append({layout.columns[c].field, record[c]});
        }
        if (tx.run([&] { return vek::addRecord(tb, fields); }) < 0) {
            break;
        }
    }
    tx.run([&] { return tb.DAO_TableClose(); });
    return tx.commit();
}

} // namespace vek980
