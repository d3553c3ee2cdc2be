// Storing and deleting the record of a key, each one transaction.

#include "entry_tables.h"
#include "record_store.h"

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::testing;

namespace {

// Storing under a key that already has a record edits that record instead of adding a second.
// After 2024 is stored twice, its count stays 1 and the fields read back hold the second value,
// 200.
TEST_F(EntryCoreTest, StoreAddsThenEditsTheRecordOfTheKey)
{
    Tables t;
    ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2024), sumFields(2024, 100)), 0);
    ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2025), sumFields(2025, 300)), 0);
    ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2024), sumFields(2024, 200)), 0);
    EXPECT_EQ(t.count(2024), 1);
    ASSERT_EQ(findRecord(t.sumi, sumKey(2024)), 0);
    FieldValues v;
    ASSERT_EQ(readFields(kSumFields, t.sumi, v), 0);
    EXPECT_EQ(v, (FieldValues{n(3), n(200), dec(u"0.5"), Amount()}));
}

// Each store or delete is one transaction. A store that fails must leave the file as it was, both
// for an edit of the existing key 2024 and for an add of the new key 2026.
TEST_F(EntryCoreTest, AFailingStoreOrDeleteLeavesTheFileAsItWas)
{
    {
        Tables t;
        ASSERT_EQ(storeRecord(t.db, t.sumi, sumKey(2024), sumFields(2024, 100)), 0);
    }
    for (int year : {2024, 2026}) { // an edit and an add
        RecordFields bad = sumFields(year, 999);
        // The earlier fields are set before KINBEN's value, which has more digits than the field
        // keeps, so the failure comes partway through the write.
        bad.append({QStringLiteral("KINBEN"), DbValue::number(dec(u"123456789012.3456"))}); // more digits than kept
        {
            Tables t;
            EXPECT_LT(storeRecord(t.db, t.sumi, sumKey(year), bad), 0);
            // The status check ends the program here, the transaction uncommitted.
        }
        // A new Tables opens the file again, so this check sees only what was committed.
        Tables reopened;
        if (year == 2024) {
            ASSERT_EQ(findRecord(reopened.sumi, sumKey(year)), 0);
            EXPECT_EQ(reopened.sumi.TBRec(QStringLiteral("KYUYO")).toAmount(), n(100));
        } else {
            EXPECT_EQ(reopened.count(year), 0);
        }
    }
    {
        Tables t;
        // Deleting a key that has no record returns kRecordNotFound instead of 0.
        EXPECT_EQ(deleteRecord(t.db, t.sumi, sumKey(2030)), kRecordNotFound);
    }
    Tables t;
    EXPECT_EQ(t.count(2024), 1);
    EXPECT_EQ(deleteRecord(t.db, t.sumi, sumKey(2024)), 0);
    EXPECT_EQ(t.count(2024), 0);
}

} // namespace
