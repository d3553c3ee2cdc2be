#include "payment_save.h"

#include "backup_format.h"
#include "medium_check.h"

#include "dao_status.h"
#include "record_walk.h"
#include "removable_media.h"
#include "value_excerpt.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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
    // Every saved field is fetched with the records from the first one on.
    tb.setTBReadFields(columns);
    const std::int64_t opened = tb.DAO_TableOpen(criteria, QString(), params);
    if (opened < 0) {
        result.status = static_cast<int>(opened);
        return result;
    }
    // Each field's position once, and each line built as code page 932 bytes.
    std::vector<int> fields;
    fields.reserve(static_cast<std::size_t>(columns.size()));
    for (const QString& field : columns) {
        fields.push_back(tb.fieldIndex(field));
    }
    std::string line;
    const int status = vek::forEachRecord(tb, [&] {
        line.clear();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                line += ',';
            }
            const DbValue value = tb.TBRec(fields[static_cast<std::size_t>(c)]);
            if (value.isNumber()) {
                char text[vek::Amount::kMaxTextBytes];
                line.append(text, static_cast<std::size_t>(value.toAmount().writeText(text) - text));
            } else if (value.isText()) {
                const QString text = value.toText();
                if (breaksCsvValue(text)) {
                    result.textFault = QStringLiteral("テーブル %1 の %2 行目になるレコードの %3「%4」には、"
                                                      "カンマまたは改行が含まれているため退避できません。")
                                           .arg(table)
                                           .arg(out.lineCount() + 1)
                                           .arg(columns[c], vek::valueExcerpt(text));
                    return vek::WalkStep::Stop;
                }
                const vek::cp932::Encoded bytes = vek::cp932::encode(text);
                if (!bytes.ok()) {
                    // The writer names the line and the character.
                    out.writeLine(text);
                    result.file = out.error();
                    return vek::WalkStep::Stop;
                }
                line.append(bytes.bytes.constData(), static_cast<std::size_t>(bytes.bytes.size()));
            }
        }
        if (!out.writeEncodedLine(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())))) {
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

namespace {

// The name a new backup file is written under until both are complete: hidden,
// so that a save ended half-way leaves nothing that counts as an entry.
QString temporaryName(const QString& name)
{
    return u'.' + name + QStringLiteral(".new");
}

// Writes one table's lines to a complete file under its temporary name.
SaveResult writeTemporaryFile(vek::clsDbAccess& db, const QString& path, const QString& table,
                              const QString& criteria, const DbParams& params, const QStringList& columns)
{
    Cp932LineWriter out(path);
    if (!out.open()) {
        SaveResult result;
        result.file = out.error();
        return result;
    }
    SaveResult result = writeTableLines(db, table, criteria, params, columns, out);
    if (result.ok() && !out.commit()) {
        result.file = out.error();
    }
    return result;
}

} // namespace

SaveResult saveBackupFiles(vek::clsDbAccess& db, const QString& drive, SaveMode mode)
{
    const QString paymentTemp = drive + temporaryName(kPaymentFile);
    const QString blockTemp = drive + temporaryName(kBlockFile);
    const auto dropTemporaryFiles = [&] {
        QFile::remove(paymentTemp);
        QFile::remove(blockTemp);
    };
    SaveResult result = writeTemporaryFile(db, paymentTemp, kPaymentTable, QString(), {}, paymentColumns());
    if (result.ok()) {
        result = writeTemporaryFile(db, blockTemp, kBlockTable, QStringLiteral("KEY = ?"),
                                    {DbValue::text(QStringLiteral("BLOCK"))}, blockColumns());
    }
    if (!result.ok()) {
        // The medium keeps what it held: the older backup and every other entry.
        dropTemporaryFiles();
        return result;
    }
    if (mode == SaveMode::Overwrite) {
        vek::deleteMediaFilesExcept(drive + QStringLiteral("*.*"),
                                    {temporaryName(kPaymentFile), temporaryName(kBlockFile)});
    }
    // A rename replaces a file of the final name at once.
    for (const auto& [temp, name] : {std::pair{paymentTemp, kPaymentFile}, std::pair{blockTemp, kBlockFile}}) {
        const QString target = mediumTarget(drive, name);
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
            result.file.kind = vek::TextFileError::Kind::WriteFailed;
            result.file.path = target;
            dropTemporaryFiles();
            return result;
        }
    }
    return result;
}

} // namespace vek975
