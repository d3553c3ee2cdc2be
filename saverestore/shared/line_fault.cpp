/*
 * Builds the line-level faults that the restore reports before it changes a table, and the message
 * that refuses a whole file. cutShortFault looks only at the last byte of the file. checkFits and
 * faultKind map the shared ValueFault onto a LineFault kind, so a field check gives the same text
 * in every restore.
 */
#include "line_fault.h"

#include "cp932_text.h"
#include "dao_status.h"
#include "value_excerpt.h"

#include <QFile>

namespace vek::saverestore {

QString LineFault::text() const
{
    const QString where = QStringLiteral("ファイル %1 の %2 行目").arg(path).arg(line);
    switch (kind) {
    case Kind::NotANumber:
        // Value faults use the shared valueFaultText, so their wording matches other value
        // messages.
        return valueFaultText(ValueFault::NotANumber, path, line, column, field, value);
    case Kind::DoesNotFit:
        return valueFaultText(ValueFault::DoesNotFit, path, line, column, field, value);
    case Kind::Duplicate:
        // A duplicate names its column number, field, the start of the value and the earlier line
        // that first gave the key.
        return QStringLiteral("%1、%2 番目の%3「%4」は %5 行目と重複しています。")
            .arg(where)
            .arg(column)
            .arg(field, valueExcerpt(value))
            .arg(earlierLine);
    case Kind::CutShort: {
        // A cut-short file reuses TextFileError's text, naming only the path and the line.
        TextFileError cut;
        cut.kind = TextFileError::Kind::CutShort;
        cut.path = path;
        cut.line = line;
        return cut.text();
    }
    }
    return where;
}

std::optional<LineFault> cutShortFault(const QString& path, int lastLine)
{
    QFile file(path);
    // A file that cannot be opened, an empty file or a failed seek gives no fault here.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1)) {
        return std::nullopt;
    }
    char last = 0;
    // A last byte of either LF or CR counts as a complete line end; any other last byte means the
    // final line was cut short.
    if (!file.getChar(&last) || last == '\n' || last == '\r') {
        return std::nullopt;
    }
    LineFault fault;
    fault.kind = LineFault::Kind::CutShort;
    fault.path = path;
    fault.line = lastLine;
    return fault;
}

std::optional<LineFault::Kind> checkFits(db::FieldKind kind, const DbValue& value)
{
    if (const auto fault = fieldValueFault(kind, value)) {
        return faultKind(*fault);
    }
    return std::nullopt;
}

LineFault::Kind faultKind(ValueFault fault)
{
    // Every fault other than NotANumber is reported as DoesNotFit.
    return fault == ValueFault::NotANumber ? LineFault::Kind::NotANumber : LineFault::Kind::DoesNotFit;
}

Message refusedFileMessage(const QString& reason, const QString& title)
{
    // The reason is followed by a fixed notice that processing stopped and the database is
    // unchanged, shown with an exclamation icon and an OK button.
    return Message{twoPartText(reason, QStringLiteral("処理を中止しました。データベースは変更されていません。")), title,
                   MsgIcon::Exclamation, MsgButtons::Ok};
}

} // namespace vek::saverestore
