// The management record (SKKANRI): read with nulls as zero, edited in place.

#include "entry_tables.h"
#include "management_record.h"

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::testing;

namespace {

TEST_F(EntryCoreTest, ManagementRecordIsReadWithNullsAsZeroAndEditedInPlace)
{
    // The row is set up so that the read shows three things. The null TOKTAN_02 becomes a zero
    // Amount, KMKM6 keeps its decimals exactly, and ZFKBN1 is there to check that it survives the
    // edit.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("UPDATE SKKANRI SET NENDO = 2019, SYORID = 201910, TOKTAN_01 = 1200, "
                       "TOKTAN_02 = NULL, KMKM6 = 1.25, ZFKBN1 = 7")));
    Tables t;
    // A result of 0 from checkFieldNames means every field the record expects is in the table.
    // findRecord then positions on the single management row, which both readManagementRecord and
    // editCurrentRecord act on.
    EXPECT_EQ(checkFieldNames(managementFields(), t.kanri), 0);
    ASSERT_EQ(findRecord(t.kanri, managementKey()), 0);
    ManagementRecord m;
    ASSERT_EQ(readManagementRecord(t.kanri, m), 0);
    EXPECT_EQ(m.fiscalYear, n(2019));
    EXPECT_EQ(m.processingMonth, n(201910));
    EXPECT_EQ(m[KanriField::Kmkm6], dec(u"1.25"));
    // Slot 0 comes from TOKTAN_01, giving 1200. Slot 1 comes from the null TOKTAN_02 and equals a
    // default Amount.
    EXPECT_EQ(m.specialDutyUnitPrices()[0], n(1200));
    EXPECT_EQ(m.specialDutyUnitPrices()[1], Amount());

    m.processingMonth = n(201911);
    m.values[static_cast<std::size_t>(KanriField::Nitan04)] = n(8800);
    // Only the fields that managementRecordFields lists are written, so SYORID and NITAN_04 change
    // and ZFKBN1 stays as stored. A count of 1 shows the row was updated, not added.
    ASSERT_EQ(editCurrentRecord(t.db, t.kanri, managementRecordFields(m)), 0);
    vek::testing::OpenedTable stored(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI"));
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.number("SYORID"), n(201911));
    EXPECT_EQ(stored.number("NITAN_04"), n(8800));
    EXPECT_EQ(stored.number("ZFKBN1"), n(7)); // not one of the screen's fields: kept
}

} // namespace
