#include "name_table.h"

#include "db_access.h"
#include "module_state.h"

namespace vek {
namespace {

constexpr int kSlotCount = 10;

// The name fields of each kind, in slot order.
QStringList nameFields(std::int16_t kind)
{
    QString prefix;
    int count = 0;
    switch (kind) {
    case 1:
        prefix = QStringLiteral("SYOKU");
        count = 10;
        break;
    case 2:
        prefix = QStringLiteral("ZAIMU");
        count = 9;
        break;
    case 3:
        prefix = QStringLiteral("HATSU");
        count = 8;
        break;
    case 5:
        return {QStringLiteral("KIGOU")};
    case 6:
        return {QStringLiteral("DAIHYO1"), QStringLiteral("DAIHYO2")};
    default:
        return {};
    }
    QStringList fields;
    for (int i = 1; i <= count; ++i) {
        fields << prefix + QString::number(i);
    }
    return fields;
}

} // namespace

NameTableState::NameTableState()
{
    gNameTbl.fill(QString(kNameSlotWidth, u' '));
    gNenKB.fill(QString(kEraLetterWidth, u' '));
    gNenKJ.fill(QString(kEraNameWidth, u' '));
}

NameTableState& nameTable()
{
    return moduleState().names;
}

void resetNameTable()
{
    nameTable() = NameTableState{};
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == u' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString fixedWidth(const QString& text, int width)
{
    return trimBlanks(text).left(width).leftJustified(width, u' ');
}

Message nameDbOpenFailedMessage()
{
    return Message{QStringLiteral("VEKENV データベースのオープンに失敗しました。"), QString(), MsgIcon::Critical,
                   MsgButtons::Ok};
}

Message nameTableOpenFailedMessage()
{
    return Message{QStringLiteral("名称設定テーブルのオープンに失敗しました。"), QString(), MsgIcon::Critical,
                   MsgButtons::Ok};
}

void prsNameRecRead(clsTbAccess& table, std::int16_t kind)
{
    if (table.DAO_RecRead(1) != 0) {
        return;
    }
    NameTableState& s = nameTable();
    if (kind == 4) {
        for (int row = 1; row <= 3; ++row) {
            const QString n = QString::number(row);
            s.gNenKB[row] = fixedWidth(table.TBRec(QStringLiteral("NENKB") + n).toText(), kEraLetterWidth);
            s.gNenKJ[row] = fixedWidth(table.TBRec(QStringLiteral("NENKJ") + n).toText(), kEraNameWidth);
            s.gNenST[row] = table.TBRec(QStringLiteral("NENST") + n).toAmount();
        }
        return;
    }
    if (kind == 7) {
        const Amount one = Amount::fromInt(1);
        s.gKenkoPremium = one - table.TBRec(QStringLiteral("KENKO")).toAmount();
        s.gKoseiPremium = one - table.TBRec(QStringLiteral("KOSEI")).toAmount();
        return;
    }
    const QStringList fields = nameFields(kind);
    for (qsizetype i = 0; i < fields.size() && i < kSlotCount; ++i) {
        s.gNameTbl[i] = fixedWidth(table.TBRec(fields[i]).toText(), kNameSlotWidth);
    }
}

std::optional<Message> prsNameLoad(std::int16_t kind)
{
    nameTable().gNameTbl.fill(QString(kNameSlotWidth, u' '));
    if (kind < 1 || kind > 7) {
        return std::nullopt;
    }

    clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEKENV.INI"));
    if (db.DAO_DBOpen() != 0) {
        return nameDbOpenFailedMessage();
    }
    std::optional<Message> failure;
    {
        clsTbAccess table;
        table.setTBDatabase(db.DBDatabase());
        table.setTBNameString(QStringLiteral("名設定"));
        const std::int64_t count = table.DAO_TableOpen(QString(), QString());
        if (count < 0) {
            failure = nameTableOpenFailedMessage();
        } else {
            if (count > 0) {
                prsNameRecRead(table, kind);
            }
            table.DAO_TableClose();
        }
    }
    db.DAO_DBClose();
    return failure;
}

} // namespace vek
