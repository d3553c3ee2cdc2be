#include "management_record.h"

#include "dao_status.h"

namespace vek {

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
    static_assert(std::size(fields) == kKanriFieldCount);
    return fields;
}

RecordKey managementKey()
{
    return {QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("KANRI"))}};
}

std::array<Amount, 6> ManagementRecord::specialDutyUnitPrices() const
{
    using K = KanriField;
    return {(*this)[K::Toktan01], (*this)[K::Toktan02], (*this)[K::Toktan03],
            (*this)[K::Toktan04], (*this)[K::Toktan05], (*this)[K::Toktan06]};
}

int readManagementRecord(const clsTbAccess& kanri, ManagementRecord& out)
{
    for (const char* name : {"NENDO", "SYORID"}) {
        if (!kanri.hasField(QString::fromLatin1(name))) {
            return dao::TableContent;
        }
    }
    FieldValues values;
    const int status = readFields(managementFields(), kanri, values);
    if (status < 0) {
        return status;
    }
    out.fiscalYear = kanri.TBRec(QStringLiteral("NENDO")).toAmount();
    out.processingMonth = kanri.TBRec(QStringLiteral("SYORID")).toAmount();
    out.values = std::move(values);
    return dao::Ok;
}

RecordFields managementRecordFields(const ManagementRecord& record)
{
    RecordFields out{{QStringLiteral("NENDO"), DbValue::number(record.fiscalYear)},
                     {QStringLiteral("SYORID"), DbValue::number(record.processingMonth)}};
    out.append(recordFieldsOf(managementFields(), record.values));
    return out;
}

} // namespace vek
