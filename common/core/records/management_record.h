#pragma once

// The management record: the one record of SKKANRI whose KEY is 'KANRI'. It
// holds the fiscal year NENDO and the processing month SYORID, which most
// programs read, 27 rates, limits, ratios and unit prices, which the
// management master entry shows and stores and other programs read, and the
// finance accounting codes of the finance interface file. Every program reads
// the record through here, never by field name.
//
//   vek::ManagementRecord m;
//   int status = vek::readManagementRecord(kanri, m);   // kanri positioned on the record
//   m.processingMonth;                                  // yyyymm
//   m[vek::KanriField::Toktan01];                       // a value of the field table
//   vek::managementRecordOf(kanri).processingMonth;     // where the open step checked the table
//
// Opening the table on the record, or ending the program when it is missing,
// is common/ui table_open.h's openManagementOrEnd.

#include "amount.h"
#include "db_access.h"
#include "field_table.h"
#include "record_store.h"

#include <array>

namespace vek {

// The 27 numeric fields, in the order the management master entry shows and stores them.
enum class KanriField : int {
    Kenko,
    Ketoko,
    Ketoji,
    Kengen,
    Kosei,
    Kotoko,
    Kotoji,
    Kosgen,
    Kaigo,
    Katoko,
    Katoji,
    Jidou,
    Chirit,
    Kmkm6,
    Kmkm12,
    Kmkb6,
    Kmkb12,
    Toktan01,
    Toktan02,
    Toktan03,
    Toktan04,
    Toktan05,
    Toktan06,
    Nitan01,
    Nitan02,
    Nitan03,
    Nitan04,
};
inline constexpr std::size_t kKanriFieldCount = static_cast<std::size_t>(KanriField::Nitan04) + 1;

// The field table of the 27 numeric fields: control names, masks and lengths
// of the management master entry's boxes; the label is the unit that stands
// right of the box ("／1000", "" for none), not a caption over it.
FieldTable managementFields();

// The criteria of the management record.
RecordKey managementKey();

// The finance accounting codes that the finance interface file carries.
struct FinanceCodes {
    Amount zfkbn1;   // ZFKBN1: processing code, one person at a time (stored only)
    Amount zfkbn2;   // ZFKBN2: processing code, many persons (stored only)
    Amount zfkyu;    // ZFKYU: income tax, salary
    Amount zfsyo;    // ZFSYO: income tax, term-end and diligence
    Amount zfsag;    // ZFSAG: income tax, difference allowance
    Amount zfsya;    // ZFSYA: social insurance
    Amount zfkoyo;   // ZFKOYO: employment insurance
    QString zfhaito; // ZFHAITO: allotment source code (5 characters)
    QString zfsai;   // ZFSAI: creditor code (6 characters)
};

struct ManagementRecord {
    Amount fiscalYear;                                  // NENDO, yyyy
    Amount processingMonth;                             // SYORID, yyyymm
    FieldValues values = FieldValues(kKanriFieldCount); // the 27 fields; null reads as 0
    FinanceCodes financeCodes;

    Amount operator[](KanriField f) const { return values[static_cast<std::size_t>(f)]; }
    // TOKTAN_01 to TOKTAN_06: the special-duty unit prices of duty codes 5505, 5506/5507, 5508, 5509, 5510, 5512.
    std::array<Amount, 6> specialDutyUnitPrices() const;
};

// The current record of a table object on SKKANRI: 0, or dao::TableContent
// when the table lacks one of the record's fields (then out is left as it was).
int readManagementRecord(const clsTbAccess& kanri, ManagementRecord& out);
// The same for a table whose fields the open step has checked: the fields it
// lacks, and every field when no record is current, read as 0 (texts as "").
ManagementRecord managementRecordOf(const clsTbAccess& kanri);

// NENDO, SYORID and the 27 fields, in the order the management master entry stores them.
RecordFields managementRecordFields(const ManagementRecord& record);
// The finance accounting codes as stored: ZFHAITO padded or cut to 5
// characters, ZFSAI to 6, in the order the finance export stores them.
RecordFields financeCodeFields(const FinanceCodes& codes);

} // namespace vek
