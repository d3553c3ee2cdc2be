/*
 * Reads, checks and writes the single management record. A 27-row field table drives the numeric
 * values, while the fiscal year, processing month and finance codes are read and written by name.
 * readManagementRecord checks every field name before it fills the record, and managementRecordOf
 * fills it with no check. On the write side there are two field lists, one with the year, month
 * and 27 values and one with the finance codes, so a caller can store either.
 */
#include "management_record.h"

#include "dao_status.h"

namespace vek {

// The row order is the KanriField order: values[i] holds the field of row i, so operator[] indexes
// it by the enum.
FieldTable managementFields()
{
    using K = FieldKind;
    // The label is the unit that stands right of the box.
    static constexpr FieldSpec fields[] = {
        {"nu1Kenko", "KENKO", "／1000", "##0.00", 6, K::Number},
        {"nu1Ketoko", "KETOKO", "／1000", "##0.00", 6, K::Number},
        {"nu1Ketoji", "KETOJI", "／1000", "##0.00", 6, K::Number},
        {"nu1kengen", "KENGEN", "", "#,###", 9, K::Number},
        {"nu1Kosei", "KOSEI", "／1000", "##0.00", 6, K::Number},
        {"nu1Kotoko", "KOTOKO", "／1000", "##0.00", 6, K::Number},
        {"nu1Kotoji", "KOTOJI", "／1000", "##0.00", 6, K::Number},
        {"nu1kosgen", "KOSGEN", "", "#,###", 9, K::Number},
        {"nu1Kaigo", "KAIGO", "／1000", "##0.00", 6, K::Number},
        {"nu1katoko", "KATOKO", "／1000", "##0.00", 6, K::Number},
        {"nu1katoji", "KATOJI", "／1000", "##0.00", 6, K::Number},
        {"nu1Jidou", "JIDOU", "／1000", "##0.0", 5, K::Number},
        {"nu1Chirit", "CHIRIT", "／100", "0.00", 4, K::Number},
        {"nu1Kmkm6", "KMKM6", "／100", "##0.0000", 8, K::Number},
        {"nu1Kmkm12", "KMKM12", "／100", "##0.0000", 8, K::Number},
        {"nu1Kmkb6", "KMKB6", "／100", "##0.0000", 8, K::Number},
        {"nu1Kmkb12", "KMKB12", "／100", "##0.0000", 8, K::Number},
        {"nu1Toktan_01", "TOKTAN_01", "", "#,###", 9, K::Number},
        {"nu1Toktan_02", "TOKTAN_02", "", "#,###", 9, K::Number},
        {"nu1Toktan_03", "TOKTAN_03", "", "#,###", 9, K::Number},
        {"nu1Toktan_04", "TOKTAN_04", "", "#,###", 9, K::Number},
        {"nu1Toktan_05", "TOKTAN_05", "", "#,###", 9, K::Number},
        {"nu1Toktan_06", "TOKTAN_06", "", "#,###", 9, K::Number},
        {"NITAN_01", "NITAN_01", "", "#,###", 9, K::Number},
        {"NITAN_02", "NITAN_02", "", "#,###", 9, K::Number},
        {"NITAN_03", "NITAN_03", "", "#,###", 9, K::Number},
        {"NITAN_04", "NITAN_04", "", "#,###", 9, K::Number},
    };
    // Adding an enum member without a row, or a row without a member, fails to compile here.
    static_assert(std::size(fields) == kKanriFieldCount);
    return fields;
}

RecordKey managementKey()
{
    // The key text is bound as a value, not spliced into the criteria.
    return {QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("KANRI"))}};
}

std::array<Amount, 6> ManagementRecord::specialDutyUnitPrices() const
{
    using K = KanriField;
    // Returned in field order, so element 0 is TOKTAN_01 and element 5 is TOKTAN_06.
    return {(*this)[K::Toktan01], (*this)[K::Toktan02], (*this)[K::Toktan03],
            (*this)[K::Toktan04], (*this)[K::Toktan05], (*this)[K::Toktan06]};
}

namespace {

// The fields read besides the field table's, as the record holds them.
constexpr const char* kOtherFields[] = {"NENDO", "SYORID", "ZFKBN1", "ZFKBN2",  "ZFKYU", "ZFSYO",
                                        "ZFSAG", "ZFSYA",  "ZFKOYO", "ZFHAITO", "ZFSAI"};

ManagementRecord recordOf(const clsTbAccess& kanri)
{
    // Reads with no name check, so callers either check the fields first or accept 0 and "" for a
    // field the table lacks.
    const auto number = [&kanri](const char* name) { return kanri.TBRec(QString::fromLatin1(name)).toAmount(); };
    const auto text = [&kanri](const char* name) { return kanri.TBRec(QString::fromLatin1(name)).toText(); };
    ManagementRecord r;
    r.fiscalYear = number("NENDO");
    r.processingMonth = number("SYORID");
    // The 27 numeric values go through the field table's reader, so a null field reads as 0.
    r.values = readFields(managementFields(), [&kanri](const QString& name) { return kanri.TBRec(name); });
    FinanceCodes& c = r.financeCodes;
    c.zfkbn1 = number("ZFKBN1");
    c.zfkbn2 = number("ZFKBN2");
    c.zfkyu = number("ZFKYU");
    c.zfsyo = number("ZFSYO");
    c.zfsag = number("ZFSAG");
    c.zfsya = number("ZFSYA");
    c.zfkoyo = number("ZFKOYO");
    c.zfhaito = text("ZFHAITO");
    c.zfsai = text("ZFSAI");
    return r;
}

} // namespace

int readManagementRecord(const clsTbAccess& kanri, ManagementRecord& out)
{
    // The by-name fields are checked before the field table's, and out is assigned only once both
    // checks pass.
    for (const char* name : kOtherFields) {
        if (!kanri.hasField(QString::fromLatin1(name))) {
            return dao::TableContent;
        }
    }
    if (const int status = checkFieldNames(managementFields(), kanri); status < 0) {
        return status;
    }
    out = recordOf(kanri);
    return dao::Ok;
}

ManagementRecord managementRecordOf(const clsTbAccess& kanri)
{
    return recordOf(kanri);
}

RecordFields managementRecordFields(const ManagementRecord& record)
{
    // The finance codes are not part of this list; financeCodeFields gives them for a separate
    // store.
    RecordFields out{{QStringLiteral("NENDO"), DbValue::number(record.fiscalYear)},
                     {QStringLiteral("SYORID"), DbValue::number(record.processingMonth)}};
    out.append(recordFieldsOf(managementFields(), record.values));
    return out;
}

RecordFields financeCodeFields(const FinanceCodes& codes)
{
    const auto number = [](const char* name, Amount value) {
        return QPair<QString, DbValue>{QString::fromLatin1(name), DbValue::number(value)};
    };
    const auto text = [](const char* name, const QString& value, int width) {
        // leftJustified with truncation both pads and cuts: "123" at width 5 becomes "123"
        // followed by two blanks, and a seven-character creditor code keeps its first six.
        return QPair<QString, DbValue>{QString::fromLatin1(name),
                                       DbValue::text(value.leftJustified(width, u' ', true))};
    };
    return {number("ZFKBN1", codes.zfkbn1), number("ZFKBN2", codes.zfkbn2), text("ZFHAITO", codes.zfhaito, 5),
            number("ZFKYU", codes.zfkyu),   number("ZFSYO", codes.zfsyo),   number("ZFSAG", codes.zfsag),
            number("ZFSYA", codes.zfsya),   number("ZFKOYO", codes.zfkoyo), text("ZFSAI", codes.zfsai, 6)};
}

} // namespace vek
