#include "backup_format.h"

#include "field_value_check.h"
#include "table_schema.h"

namespace vek::saverestore {

const QStringList& paymentColumns()
{
    static const QStringList columns = {
        QStringLiteral("SYOKCD"),   QStringLiteral("KYUSYU"),   QStringLiteral("SKYUYM"), QStringLiteral("KYUSEQ"),
        QStringLiteral("SYOZOK"),   QStringLiteral("SYOSYU"),   QStringLiteral("KGOKYU"), QStringLiteral("KGOGHO"),
        QStringLiteral("HYOJUN"),   QStringLiteral("KYURYO"),   QStringLiteral("KTYOGK"), QStringLiteral("STYOGK"),
        QStringLiteral("KTOKUB"),   QStringLiteral("FUYOTE"),   QStringLiteral("JYUKYO"), QStringLiteral("TUKINH"),
        QStringLiteral("TUKINK"),   QStringLiteral("HEKICI"),   QStringLiteral("HEKJUN"), QStringLiteral("SYUKUH"),
        QStringLiteral("SYUKUK"),   QStringLiteral("TANSIN"),   QStringLiteral("TOKGYO"), QStringLiteral("ZANGYO"),
        QStringLiteral("JIDOU"),    QStringLiteral("KIMATU"),   QStringLiteral("KINBEN"), QStringLiteral("KYUJIT"),
        QStringLiteral("TAGAKU"),   QStringLiteral("KISYUH"),   QStringLiteral("KISYUK"), QStringLiteral("SSIKYU"),
        QStringLiteral("KAZEIG"),   QStringLiteral("KENKO"),    QStringLiteral("KOSEI"),  QStringLiteral("KOYOU"),
        QStringLiteral("SYOTOK"),   QStringLiteral("KMKBDT"),   QStringLiteral("KOUGOK"), QStringLiteral("NENFUS"),
        QStringLiteral("SASIHK"),   QStringLiteral("ZENKAZ"),   QStringLiteral("SYKAIS"), QStringLiteral("NIKAIS"),
        QStringLiteral("KSKAIS"),   QStringLiteral("KHKAIS"),   QStringLiteral("ZAKAI1"), QStringLiteral("ZAKAI2"),
        QStringLiteral("KYKAIS"),   QStringLiteral("TGKAIS"),   QStringLiteral("N4KAIS"), QStringLiteral("N5KAIS"),
        QStringLiteral("N6KAIS"),   QStringLiteral("N7KAIS"),   QStringLiteral("N8KAIS"), QStringLiteral("N9KAIS"),
        QStringLiteral("NHBNSI"),   QStringLiteral("NHBNBO"),   QStringLiteral("NTBNSI"), QStringLiteral("NTBNBO"),
        QStringLiteral("FSINSU"),   QStringLiteral("ZEIRT2"),   QStringLiteral("KMMMDD"), QStringLiteral("KBMMDD"),
        QStringLiteral("KMZRIT"),   QStringLiteral("KBZRIT"),   QStringLiteral("KMRITU"), QStringLiteral("KBRITU"),
        QStringLiteral("FLGOUT"),   QStringLiteral("SYRFLG"),   QStringLiteral("KMZOGE"), QStringLiteral("V340"),
        QStringLiteral("CHIIKI"),   QStringLiteral("KMCHIIKI"), QStringLiteral("KBCHIIKI"), QStringLiteral("MINZEI"),
        QStringLiteral("KENSHICD"),
    };
    return columns;
}

const QStringList& blockColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (int block = 1; block <= 45; ++block) {
            const QString nn = QString::number(block).rightJustified(2, u'0');
            c << QStringLiteral("SSYOZK_") + nn << QStringLiteral("ESYOZK_") + nn << QStringLiteral("CNT_") + nn
              << QStringLiteral("KYUSYU_") + nn;
        }
        return c;
    }();
    return columns;
}

QString backupValueText(const DbValue& value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.isNumber()) {
        return value.toAmount().toString();
    }
    return value.toText();
}

bool breaksCsvValue(const QString& text)
{
    return text.contains(u',') || text.contains(u'\r') || text.contains(u'\n');
}

db::FieldKind fieldKind(const QString& table, const QString& field)
{
    return layoutFieldKind(TableSchema::kMainFile, table, field);
}

} // namespace vek::saverestore
