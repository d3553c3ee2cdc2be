#include "payment_save.h"

#include "backup_format.h"
#include "backup_value.h"
#include "medium_check.h"

#include "dao_status.h"
#include "era_calendar.h"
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

namespace {

// How a refusal names the record: a payment record by its staff code and
// payment month, the block record by its table.
QString recordName(const BackupLayout& layout, clsTbAccess& tb)
{
    if (&layout != &paymentLayout()) {
        return QStringLiteral("ブロックマスタ（%1）").arg(layout.table);
    }
    const DbValue month = tb.TBRec(QStringLiteral("SKYUYM"));
    QString monthText = backupValueText(month);
    if (month.isNumber() && month.toAmount().isWhole()) {
        const std::int64_t ym = month.toAmount().floorInt();
        if (vek::isCalendarMonth(ym)) {
            monthText = QStringLiteral("%1年%2月").arg(ym / 100).arg(ym % 100);
        }
    }
    return QStringLiteral("職員コード %1、支給年月 %2 の給与支払データ")
        .arg(backupValueText(tb.TBRec(QStringLiteral("SYOKCD"))), monthText);
}

} // namespace

SaveResult writeTableLines(vek::clsDbAccess& db, const BackupLayout& layout, Cp932LineWriter& out)
{
    SaveResult result;
    clsTbAccess tb;
    tb.setTBDatabase(db.DBDatabase());
    tb.setTBNameString(layout.table);
    // Every saved field is fetched with the records from the first one on.
    tb.setTBReadFields(layout.fields);
    const std::int64_t opened = tb.DAO_TableOpen(layout.criteria, QString(), layout.params);
    if (opened < 0) {
        result.status = static_cast<int>(opened);
        return result;
    }
    // Each field's position once, and each line built as code page 932 bytes.
    const std::size_t columns = layout.columns.size();
    std::vector<int> fields;
    fields.reserve(columns);
    for (const QString& field : layout.fields) {
        fields.push_back(tb.fieldIndex(field));
    }
    const qsizetype maxLineBytes = layout.maxLineBytes();
    std::string line;
    const int status = vek::forEachRecord(tb, [&] {
        line.clear();
        std::size_t longest = 0; // the column of the longest value, named when the line is too long
        std::size_t longestBytes = 0;
        // A value the restore would not take back stops the save: no file that
        // the restore refuses, or restores otherwise, is ever put in place.
        const auto refuse = [&](std::size_t c, const DbValue& value, const ValueRefusal& refusal) {
            result.valueFault = refusedValueText(recordName(layout, tb), layout.fields[static_cast<qsizetype>(c)],
                                                 value, refusal, maxLineBytes);
            return vek::WalkStep::Stop;
        };
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) {
                line += ',';
            }
            const std::size_t start = line.size();
            const DbValue value = tb.TBRec(fields[c]);
            if (const auto refusal = backupValueRefusal(layout.columns[c], value)) {
                return refuse(c, value, *refusal);
            }
            if (value.isNumber()) {
                char text[vek::Amount::kMaxTextBytes];
                line.append(text, static_cast<std::size_t>(value.toAmount().writeText(text) - text));
            } else if (value.isText()) {
                const vek::cp932::Encoded bytes = vek::cp932::encode(value.toText());
                if (!bytes.ok()) {
                    return refuse(c, value, {ValueRefusal::Kind::Character, *bytes.unencodable});
                }
                line.append(bytes.bytes.constData(), static_cast<std::size_t>(bytes.bytes.size()));
            }
            if (line.size() - start > longestBytes) {
                longestBytes = line.size() - start;
                longest = c;
            }
        }
        if (static_cast<qsizetype>(line.size()) > maxLineBytes) {
            return refuse(longest, tb.TBRec(fields[longest]), {ValueRefusal::Kind::TooLong, 0});
        }
        if (!out.writeEncodedLine(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())))) {
            result.file = out.error();
            return vek::WalkStep::Stop;
        }
        return vek::WalkStep::Next;
    });
    if (!result.valueFault.isEmpty() || !result.file.ok()) {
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

// Writes one file's lines complete under its temporary name. A failure names
// the file the clerk knows, not the temporary one.
SaveResult writeTemporaryFile(vek::clsDbAccess& db, const QString& drive, const BackupLayout& layout)
{
    Cp932LineWriter out(drive + temporaryName(layout.file));
    SaveResult result;
    if (!out.open()) {
        result.file = out.error();
    } else {
        result = writeTableLines(db, layout, out);
        if (result.ok() && !out.commit()) {
            result.file = out.error();
        }
    }
    if (!result.file.ok()) {
        result.file.path = mediumTarget(drive, layout.file);
    }
    return result;
}

} // namespace

SaveResult saveBackupFiles(vek::clsDbAccess& db, const QString& drive, SaveMode mode)
{
    const BackupLayout& payments = paymentLayout();
    const BackupLayout& blocks = blockLayout();
    const auto dropTemporaryFiles = [&] {
        QFile::remove(drive + temporaryName(payments.file));
        QFile::remove(drive + temporaryName(blocks.file));
    };
    SaveResult result = writeTemporaryFile(db, drive, payments);
    if (result.ok()) {
        result = writeTemporaryFile(db, drive, blocks);
    }
    if (!result.ok()) {
        // The medium keeps what it held: the older backup and every other entry.
        dropTemporaryFiles();
        return result;
    }
    if (mode == SaveMode::Overwrite) {
        vek::deleteMediaFilesExcept(drive + QStringLiteral("*.*"),
                                    {temporaryName(payments.file), temporaryName(blocks.file)});
    }
    // A rename replaces a file of the final name at once.
    for (const BackupLayout* layout : {&payments, &blocks}) {
        const QString target = mediumTarget(drive, layout->file);
        if (::rename(QFile::encodeName(drive + temporaryName(layout->file)).constData(),
                     QFile::encodeName(target).constData())
            != 0) {
            result.file.kind = vek::TextFileError::Kind::WriteFailed;
            result.file.path = target;
            dropTemporaryFiles();
            return result;
        }
    }
    return result;
}

} // namespace vek975
