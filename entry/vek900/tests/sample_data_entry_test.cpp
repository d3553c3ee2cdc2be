// The payment entry on the sample data set: it finds every staff member and
// every payment record, and its own totals reproduce the stored ones.

#include "payment_store.h"
#include "pay_rules.h"

#include "sample_fixture.h"

#include <gtest/gtest.h>

namespace vek900 {
namespace {

using vek::Amount;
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
    const ManagementValues management = managementValues(kanri);
    EXPECT_EQ(management.processingMonth, Amount::fromInt(data.facts().processingMonth));
    ASSERT_EQ(staff.DAO_TableOpen(QString(), QStringLiteral("SYOKCD")), 40);
    ASSERT_GT(lookup.DAO_TableOpen(QString(), QString()), 0);
    const std::int64_t count = payments.DAO_TableOpen(QString(), QString());
    ASSERT_GT(count, 300);

    int checked = 0;
    for (int status = payments.DAO_RecRead(1); status == 0; status = payments.DAO_RecRead(2)) {
        const PaymentKey key{payments.TBRec(QStringLiteral("SYOKCD")).toAmount(),
                             int(payments.TBRec(QStringLiteral("KYUSYU")).toInt()),
                             payments.TBRec(QStringLiteral("SKYUYM")).toAmount(),
                             int(payments.TBRec(QStringLiteral("KYUSEQ")).toInt()),
                             payments.TBRec(QStringLiteral("SYOZOK")).toText()};
        const std::string where = key.department.toStdString() + " " + key.yearMonth.toString().toStdString();
        ASSERT_EQ(findStaff(staff, key.staffCode), 0) << where;
        ASSERT_EQ(findPayment(lookup, key), 0) << where;
        const bool march = isMarchBonus(key.payType, monthOf(key.yearMonth));
        const PayValues stored = valuesFromRecord([&](const QString& f) { return lookup.TBRec(f); }, march);
        PayValues recomputed = stored;
        computeTotals(recomputed, key.payType);
        EXPECT_EQ(recomputed, stored) << where << " pay type " << key.payType;
        if (key.payType == 1) {
            EXPECT_TRUE(specialDutyMatches(management.unitPrices, stored)) << where;
        }
        ++checked;
    }
    EXPECT_EQ(checked, count);
}

} // namespace
} // namespace vek900
