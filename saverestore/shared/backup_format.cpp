/*
 * Declares the column layouts of the two backup files, one for payment records and one for the
 * block record. Each layout is built once into a function-local static and then shared by the save
 * and the restore. The column order there is the file's value order. Every column takes its
 * conversion kind from the main file's schema. backupValueText gives the text each stored value is
 * written as.
 */
#include "backup_format.h"

#include "cp932_text.h"
#include "field_value_check.h"
#include "table_schema.h"

namespace vek::saverestore {
namespace {

// A column of a field of SKSYKEI or SKBLOCK, converted as the current layout of
// VEK.DAT gives the field's kind.
BackupColumn column(const QString& table, const QString& field, EmptyValue empty = EmptyValue::Null)
{
    BackupColumn c;
    c.field = field;
    c.kind = fieldKind(table, field);
    // A text column always uses Blank as its empty value, whatever is passed in, so only number
    // columns can ask for Null or Zero.
    c.empty = c.kind == db::FieldKind::Text ? EmptyValue::Blank : empty;
    return c;
}

BackupLayout layoutOf(const QString& file, const QString& table, const QString& criteria, const DbParams& params,
                      const std::vector<BackupColumn>& columns)
{
    // fields starts empty and is filled from columns, so the two lists always match one-to-one and
    // in order.
    BackupLayout layout{file, table, criteria, params, columns, {}};
    for (const BackupColumn& c : columns) {
        layout.fields << c.field;
    }
    return layout;
}

} // namespace

qsizetype BackupLayout::maxLineBytes() const
{
    // The bound depends only on the column count: 77 for payments and 180 for blocks.
    return csvLineBound(static_cast<int>(columns.size()));
}

const BackupLayout& paymentLayout()
{
    // Built on first call and kept for the program's life. The order of the pushes below is the
    // CSV column order, so reordering them changes the file format.
    static const BackupLayout layout = [] {
        const QString table = QStringLiteral("SKSYKEI");
        std::vector<BackupColumn> columns;
        for (const char* field :
             {"SYOKCD", "KYUSYU", "SKYUYM", "KYUSEQ", "SYOZOK", "SYOSYU", "KGOKYU", "KGOGHO", "HYOJUN",
              "KYURYO", "KTYOGK", "STYOGK", "KTOKUB", "FUYOTE", "JYUKYO", "TUKINH", "TUKINK", "HEKICI",
              "HEKJUN", "SYUKUH", "SYUKUK", "TANSIN", "TOKGYO", "ZANGYO", "JIDOU",  "KIMATU", "KINBEN",
              "KYUJIT", "TAGAKU", "KISYUH", "KISYUK", "SSIKYU", "KAZEIG", "KENKO",  "KOSEI",  "KOYOU",
              "SYOTOK", "KMKBDT", "KOUGOK", "NENFUS", "SASIHK", "ZENKAZ", "SYKAIS", "NIKAIS", "KSKAIS",
              "KHKAIS", "ZAKAI1", "ZAKAI2", "KYKAIS", "TGKAIS", "N4KAIS", "N5KAIS", "N6KAIS", "N7KAIS",
              "N8KAIS", "N9KAIS", "NHBNSI", "NHBNBO", "NTBNSI", "NTBNBO", "FSINSU", "ZEIRT2", "KMMMDD",
              "KBMMDD", "KMZRIT", "KBZRIT", "KMRITU", "KBRITU", "FLGOUT", "SYRFLG", "KMZOGE"}) {
            // These 71 fields plus V340, the three CHIIKI fields, MINZEI and KENSHICD make 77
            // columns.
            columns.push_back(column(table, QString::fromLatin1(field)));
        }
        // V340 both reads empty as 0 and stores 0 for a value that is no number.
        BackupColumn v340 = column(table, QStringLiteral("V340"), EmptyValue::Zero);
        v340.zeroWhenNoNumber = true;
        columns.push_back(v340);
        for (const char* field : {"CHIIKI", "KMCHIIKI", "KBCHIIKI"}) {
            columns.push_back(column(table, QString::fromLatin1(field)));
        }
        columns.push_back(column(table, QStringLiteral("MINZEI"), EmptyValue::Zero));
        columns.push_back(column(table, QStringLiteral("KENSHICD"), EmptyValue::Zero));
        return layoutOf(QStringLiteral("SKSYKEI.CSV"), table, QString(), {}, columns);
    }();
    // Checked in debug builds only; it catches a field added to or dropped from the lists above.
    Q_ASSERT(layout.columns.size() == kPaymentColumns);
    return layout;
}

const BackupLayout& blockLayout()
{
    static const BackupLayout layout = [] {
        const QString table = QStringLiteral("SKBLOCK");
        std::vector<BackupColumn> columns;
        // Four columns per block, blocks 01 to 45: 45 × 4 = 180, for example SSYOZK_01, ESYOZK_01,
        // CNT_01, KYUSYU_01.
        for (int block = 1; block <= 45; ++block) {
            const QString nn = QString::number(block).rightJustified(2, u'0');
            for (const char* field : {"SSYOZK_", "ESYOZK_", "CNT_", "KYUSYU_"}) {
                columns.push_back(column(table, QString::fromLatin1(field) + nn));
            }
        }
        // Only the record whose KEY is the text BLOCK is saved.
        return layoutOf(QStringLiteral("SKBLOCK.CSV"), table, QStringLiteral("KEY = ?"),
                        {DbValue::text(QStringLiteral("BLOCK"))}, columns);
    }();
    Q_ASSERT(layout.columns.size() == kBlockColumns);
    return layout;
}

QString backupValueText(const DbValue& value)
{
    // A null is written as no text, so the restore falls back to the column's empty value.
    if (value.isNull()) {
        return {};
    }
    if (value.isNumber()) {
        return value.toAmount().toString();
    }
    return value.toText();
}

db::FieldKind fieldKind(const QString& table, const QString& field)
{
    return layoutFieldKind(TableSchema::kMainFile, table, field);
}

} // namespace vek::saverestore
