// The payment entry on the sample data set: it finds every staff member and
// every payment record, and its own totals reproduce the stored ones.

#include "payment_store.h"
#include "pay_rules.h"
#include "payment_record.h"

#include "management_record.h"
#include "payment_key.h"
#include "record_walk.h"

#include "sample_fixture.h"

#include <gtest/gtest.h>

namespace vek900 {
namespace {

using vek::Amount;
using vek::computeTotals;
using vek::index;
using vek::kPayFieldCount;
using vek::PayField;
using vek::PaymentKey;
using vek::PayValues;
using vek::DbValue;

TEST(SampleDataEntry, EveryRecordIsFoundAndItsTotalsAreTheEntrysOwn)
{
    vek::testing::SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    ASSERT_EQ(db.DAO_DBOpen(), 0);
    vek::clsTbAccess kanri, staff, payments, lookup;
    for (auto [table, name] : {std::pair{&kanri, "SKKANRI"}, {&staff, "SKSYOKU"}, {&payments, "SKSYKEI"}, {&lookup, "SKSYKEI"}}) {
        table->setTBDatabase(db.DBDatabase());
        table->setTBNameString(QString::fromLatin1(name));
    }
    ASSERT_EQ(kanri.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))}), 1);
    const vek::ManagementRecord management = vek::managementRecordOf(kanri);
    EXPECT_EQ(management.processingMonth, Amount::fromInt(data.facts().processingMonth));
    ASSERT_EQ(staff.DAO_TableOpen(QString(), QStringLiteral("SYOKCD")), 40);
    ASSERT_GT(lookup.DAO_TableOpen(QString(), QString()), 0);
    const std::int64_t count = payments.DAO_TableOpen(QString(), QString());
    ASSERT_GT(count, 300);

    int checked = 0;
    const int walked = vek::forEachRecord(payments, [&] {
        const PaymentKey key = vek::paymentKeyOf(payments);
        const std::string where = key.department.toStdString() + " " + key.yearMonth.toString().toStdString();
        ASSERT_EQ(findStaff(staff, key.staffCode), 0) << where;
        ASSERT_EQ(vek::findRecord(lookup, vek::paymentRecordKey(key)), 0) << where;
        const bool march = isMarchBonus(key.payType, monthOf(key.yearMonth));
        const PayValues stored = valuesFromRecord([&](const QString& f) { return lookup.TBRec(f); }, march);
        PayValues recomputed = stored;
        computeTotals(recomputed, key.payType);
        EXPECT_EQ(recomputed, stored) << where << " pay type " << key.payType;
        if (key.payType == 1) {
            EXPECT_TRUE(specialDutyMatches(management.specialDutyUnitPrices(), stored)) << where;
        }
        ++checked;
    });
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(checked, count);
}

} // namespace
} // namespace vek900
