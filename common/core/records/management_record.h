#pragma once

// The management record: the one record of SKKANRI whose KEY is 'KANRI'. It
// holds the fiscal year NENDO and the processing month SYORID, which most
// programs read, and 27 rates, limits, ratios and unit prices, which the
// management master entry shows and stores and other programs read.
//
//   vek::ManagementRecord m;
//   int status = vek::readManagementRecord(kanri, m);   // kanri positioned on the record
//   m.processingMonth;                                  // yyyymm
//   m[vek::KanriField::Toktan01];                       // a value of the field table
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
    Kenko, Ketoko, Ketoji, Kengen,
    Kosei, Kotoko, Kotoji, Kosgen,
    Kaigo, Katoko, Katoji,
    Jidou, Chirit,
    Kmkm6, Kmkm12, Kmkb6, Kmkb12,
    Toktan01, Toktan02, Toktan03, Toktan04, Toktan05, Toktan06,
    Nitan01, Nitan02, Nitan03, Nitan04,
};
inline constexpr std::size_t kKanriFieldCount = static_cast<std::size_t>(KanriField::Nitan04) + 1;

// The field table of the 27 numeric fields: control names, masks and lengths
// of the management master entry's boxes; the label is the unit that stands
// right of the box ("／1000", "" for none), not a caption over it.
FieldTable managementFields();

// The criteria of the management record.
RecordKey managementKey();

struct ManagementRecord {
    Amount fiscalYear;      // NENDO, yyyy
    Amount processingMonth; // SYORID, yyyymm
    FieldValues values = FieldValues(kKanriFieldCount); // the 27 fields; null reads as 0

    Amount operator[](KanriField f) const { return values[static_cast<std::size_t>(f)]; }
    // TOKTAN_01 to TOKTAN_06: the special-duty unit prices of duty codes 5505, 5506/5507, 5508, 5509, 5510, 5512.
    std::array<Amount, 6> specialDutyUnitPrices() const;
};

// The current record of a table object on SKKANRI: 0, or the failing status of
// a field the table lacks (then out is left as it was).
int readManagementRecord(const clsTbAccess& kanri, ManagementRecord& out);

// NENDO, SYORID and the 27 fields, in the order the management master entry stores them.
RecordFields managementRecordFields(const ManagementRecord& record);

} // namespace vek
