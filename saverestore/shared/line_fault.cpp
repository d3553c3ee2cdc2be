#include "line_fault.h"

#include "dao_status.h"

namespace vek::saverestore {

QString LineFault::text() const
{
    const QString where = QStringLiteral("ファイル %1 の %2 行目").arg(path).arg(line);
    switch (kind) {
    case Kind::NotANumber:
        return QStringLiteral("%1、%2 番目の値「%3」（%4）は数値ではありません。").arg(where).arg(column).arg(value, field);
    case Kind::DoesNotFit:
        return QStringLiteral("%1、%2 番目の値「%3」（%4）は桁数または範囲が大きすぎて格納できません。")
            .arg(where)
            .arg(column)
            .arg(value, field);
    case Kind::Duplicate:
        return QStringLiteral("%1の%2「%3」は %4 行目と重複しています。").arg(where, field, value).arg(earlierLine);
    }
    return where;
}

std::optional<DbValue> numberOrNull(QStringView value)
{
    if (value.trimmed().isEmpty()) {
        return DbValue();
    }
    if (const auto number = Amount::parse(value)) {
        return DbValue::number(*number);
    }
    return std::nullopt;
}

std::optional<LineFault::Kind> checkFits(db::FieldKind kind, const DbValue& value)
{
    db::StoredValue stored;
    const int status = db::toStored(kind, value, &stored);
    if (status == dao::Ok) {
        return std::nullopt;
    }
    return value.isText() && kind != db::FieldKind::Text && !Amount::parse(value.toText())
        ? LineFault::Kind::NotANumber
        : LineFault::Kind::DoesNotFit;
}

Message refusedFileMessage(const QString& reason, const QString& title)
{
    return Message{twoPartText(reason, QStringLiteral("処理を中止しました。データベースは変更されていません。")), title,
                   MsgIcon::Exclamation, MsgButtons::Ok};
}

} // namespace vek::saverestore
