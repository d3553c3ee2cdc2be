#include "payment_save.h"

#include "backup_format.h"
#include "medium_check.h"

#include "dao_status.h"
#include "record_walk.h"
#include "removable_media.h"

namespace vek975 {

using namespace vek::saverestore;
using vek::clsTbAccess;
using vek::Cp932LineWriter;
using vek::DbParams;
using vek::DbValue;

MediumStep chooseMediumStep(std::int16_t diskCheck, bool inUse, std::int64_t freeBytes)
{
    if (diskCheck == vek::DiskNotReady) {
        return MediumStep::NotReady;
    }
    if (!inUse) {
        return MediumStep::Write;
    }
    return freeBytes <= kFloppyFreeBytes ? MediumStep::AskOverwrite : MediumStep::AskAdd;
}

MediumStep lookAtMedium(const QString& drive)
{
    const std::int16_t disk = vek::prfDiskCheck(drive);
    if (disk == vek::DiskNotReady) {
        return MediumStep::NotReady;
    }
    return chooseMediumStep(disk, vek::mediaInUse(drive), vek::diskCounts().gDiskFree);
}

QString addQuestion(const QString& drive)
{
    return QStringLiteral("一部使用されたメディアが選択されています。[ ") + drive + QStringLiteral(" ]\r\n")
        + QStringLiteral("追加しますか？");
}

SaveResult writeTableLines(vek::clsDbAccess& db, const QString& table, const QString& criteria, const DbParams& params,
                           const QStringList& columns, Cp932LineWriter& out)
{
    SaveResult result;
    clsTbAccess tb;
    tb.setTBDatabase(db.DBDatabase());
    tb.setTBNameString(table);
    const std::int64_t opened = tb.DAO_TableOpen(criteria, QString(), params);
    if (opened < 0) {
        result.status = static_cast<int>(opened);
        return result;
    }
    QStringList values;
    values.reserve(columns.size());
    const int status = vek::forEachRecord(tb, [&] {
        values.clear();
        for (const QString& field : columns) {
            const DbValue value = tb.TBRec(field);
            QString text = backupValueText(value);
            if (value.isText() && breaksCsvValue(text)) {
                result.textFault = QStringLiteral("テーブル %1 の %2 行目になるレコードの %3「%4」には、"
                                                  "カンマまたは改行が含まれているため退避できません。")
                                       .arg(table)
                                       .arg(out.lineCount() + 1)
                                       .arg(field, text.replace(u'\r', u' ').replace(u'\n', u' '));
                return vek::WalkStep::Stop;
            }
            values << text;
        }
        if (!out.writeLine(values.join(u','))) {
            result.file = out.error();
            return vek::WalkStep::Stop;
        }
        return vek::WalkStep::Next;
    });
    if (!result.textFault.isEmpty() || !result.file.ok()) {
        tb.DAO_TableClose();
        return result;
    }
    // A failing read is a failure, never a short file.
    if (status < 0) {
        result.status = status;
        return result;
    }
    const int closed = tb.DAO_TableClose();
    if (closed < 0) {
        result.status = closed;
    }
    return result;
}

SaveResult saveBackupFiles(vek::clsDbAccess& db, const QString& drive)
{
    Cp932LineWriter payments(mediumTarget(drive, kPaymentFile));
    Cp932LineWriter blocks(mediumTarget(drive, kBlockFile));
    SaveResult result;
    if (!payments.open()) {
        result.file = payments.error();
        return result;
    }
    result = writeTableLines(db, kPaymentTable, QString(), {}, paymentColumns(), payments);
    if (!result.ok()) {
        return result;
    }
    if (!blocks.open()) {
        result.file = blocks.error();
        return result;
    }
    result = writeTableLines(db, kBlockTable, QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("BLOCK"))},
                             blockColumns(), blocks);
    if (!result.ok()) {
        return result;
    }
    if (!payments.commit()) {
        result.file = payments.error();
        return result;
    }
    if (!blocks.commit()) {
        result.file = blocks.error();
    }
    return result;
}

} // namespace vek975
