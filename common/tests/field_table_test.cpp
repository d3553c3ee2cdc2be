// A screen's numeric fields as a table: read from a record, written in table order,
// and a field name the table lacks as a failing status.

#include "dao_status.h"
#include "entry_tables.h"
#include "field_table.h"

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::testing;

namespace {

TEST_F(EntryCoreTest, BinderReadsNullAndNonNumbersAsZeroAndWritesInTableOrder)
{
    ASSERT_TRUE(
        vek::testing::DbFixture::execSql(data.mainDbPath(),
                                         QStringLiteral("INSERT INTO SKSUMI (NENDO, SHARYM, NINZU, KYUYO, KIMATU) "
                                                        "VALUES (2024, 202404, NULL, 'abc', 12.5)")));
    Tables t;
    ASSERT_EQ(findRecord(t.sumi, sumKey(2024)), 0);
    FieldValues v{n(7)};
    ASSERT_EQ(readFields(kSumFields, t.sumi, v), 0);
    EXPECT_EQ(v, (FieldValues{Amount(), Amount(), dec(u"12.5"), Amount()}));

    const RecordFields out = recordFieldsOf(kSumFields, {n(1), n(2), n(3), n(4)});
    ASSERT_EQ(out.size(), 3); // the total has no field
    EXPECT_EQ(out[0].first, QStringLiteral("NINZU"));
    EXPECT_EQ(out[2], (QPair<QString, DbValue>{QStringLiteral("KIMATU"), DbValue::number(n(3))}));
    EXPECT_EQ(fieldIndex(kSumFields, QStringLiteral("NU1KIMATU")), 2);
    EXPECT_EQ(fieldIndex(kSumFields, QStringLiteral("nu1Kinben")), -1);
}

TEST_F(EntryCoreTest, AFieldNameTheTableLacksIsAFailingStatusNeverAZero)
{
    static constexpr FieldSpec typo[] = {
        {"nu1Kyuyo", "KYUYO", "", "-#,###", 15, FieldKind::Amount},
        {"nu1Kyuryo", "KYURYO", "", "-#,###", 15, FieldKind::Amount}, // a field of SKSYKEI, not of SKSUMI
    };
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(), QStringLiteral("INSERT INTO SKSUMI (NENDO, SHARYM, KYUYO) VALUES (2024, 202404, 5)")));
    Tables t;
    EXPECT_EQ(checkFieldNames(kSumFields, t.sumi), 0);
    QString missing;
    EXPECT_EQ(checkFieldNames(typo, t.sumi, &missing), dao::TableContent);
    EXPECT_EQ(missing, QStringLiteral("KYURYO"));

    ASSERT_EQ(findRecord(t.sumi, sumKey(2024)), 0);
    FieldValues v{n(-1)};
    EXPECT_EQ(readFields(typo, t.sumi, v), dao::TableContent);
    EXPECT_EQ(v, FieldValues{n(-1)}); // left as it was

    // Storing it fails too, and nothing of the record is written.
    EXPECT_LT(storeRecord(t.db, t.sumi, sumKey(2024), recordFieldsOf(typo, {n(1), n(2)})), 0);
    clsTbAccess closedTable;
    EXPECT_FALSE(closedTable.hasField(QStringLiteral("KYUYO")));
}

} // namespace
