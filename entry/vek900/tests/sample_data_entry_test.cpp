// The payment entry on the sample data set: every record passes the entry's key
// checks as the screen's lists give its key, every value fits its box, its own
// totals reproduce the stored ones, and storing a record unchanged writes back
// exactly what is stored.

#include "pay_fields.h"
#include "pay_rules.h"
#include "payment_record.h"
#include "payment_store.h"

#include "department_code.h"
#include "management_record.h"
#include "payment_key.h"
#include "record_store.h"

#include "numeric_entry_format.h"
#include "sample_fixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vek900 {
namespace {

using vek::Amount;
using vek::computeTotals;
using vek::DbValue;
using vek::departmentNumber;
using vek::PaymentKey;
using vek::PayValues;
using vek::RecordFields;

// The pay type as the pay type list gives it once the record's code is chosen:
// nothing when the list has no such item.
std::optional<int> payTypeChosen(int code)
{
    const auto& items = payTypeItems();
    const bool listed = std::any_of(items.begin(), items.end(), [code](const ListItem& i) { return i.code == code; });
    return listed ? std::optional<int>(code) : std::nullopt;
}

bool classChosen(int code)
{
    const auto& items = appointClassItems();
    return std::any_of(items.begin(), items.end(), [code](const ListItem& i) { return i.code == code; });
}

// The codes a list of the screen offers: every record of the table, as the
// window fills it.
QSet<int> listCodes(vek::clsTbAccess& table, const char* field, const std::function<int(const DbValue&)>& code)
{
    QSet<int> codes;
    const std::int64_t count = table.DAO_TableOpen(QString(), QString());
    int status = table.DAO_RecRead(1);
    for (std::int64_t i = 1; i <= count && status == 0; ++i) {
        codes.insert(code(table.TBRec(QString::fromLatin1(field))));
        status = table.DAO_RecRead(2);
    }
    return codes;
}

TEST(SampleDataEntry, EveryRecordPassesTheEntrysChecksAndStoresUnchanged)
{
    vek::testing::SampleFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    vek::clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    ASSERT_EQ(db.DAO_DBOpen(), 0);
    vek::clsTbAccess kanri, staff, departments, payments, lookup;
    for (auto [table, name] : {std::pair{&kanri, "SKKANRI"},
                               {&staff, "SKSYOKU"},
                               {&departments, "SKSYOZK"},
                               {&payments, "SKSYKEI"},
                               {&lookup, "SKSYKEI"}}) {
        table->setTBDatabase(db.DBDatabase());
        table->setTBNameString(QString::fromLatin1(name));
    }
    ASSERT_EQ(kanri.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))}), 1);
    const vek::ManagementRecord management = vek::managementRecordOf(kanri);
    EXPECT_EQ(management.processingMonth, Amount::fromInt(data.facts().processingMonth));
    const QSet<int> staffCodes = listCodes(staff, "SYOKCD", [](const DbValue& v) { return int(v.toInt()); });
    const QSet<int> departmentNumbers =
        listCodes(departments, "SYOZOK", [](const DbValue& v) { return departmentNumber(v.toText()); });
    ASSERT_EQ(staffCodes.size(), 40);
    ASSERT_GT(lookup.DAO_TableOpen(QString(), QString()), 0);
    const std::int64_t count = payments.DAO_TableOpen(QString(), QString());
    ASSERT_GT(count, 300);

    QSet<int> differenceMonths;
    int checked = 0;
    for (int status = payments.DAO_RecRead(1); status == 0; status = payments.DAO_RecRead(2)) {
        const PaymentKey key{
            payments.TBRec(QStringLiteral("SYOKCD")).toAmount(), int(payments.TBRec(QStringLiteral("KYUSYU")).toInt()),
            payments.TBRec(QStringLiteral("SKYUYM")).toAmount(), int(payments.TBRec(QStringLiteral("KYUSEQ")).toInt()),
            payments.TBRec(QStringLiteral("SYOZOK")).toText()};
        const std::string where = key.staffCode.toString().toStdString() + " " + key.department.toStdString() + " "
            + key.yearMonth.toString().toStdString() + " pay type " + std::to_string(key.payType) + " class "
            + std::to_string(key.appointClass);
        SCOPED_TRACE(where);
        const int month = monthOf(key.yearMonth);
        if (key.payType == 3) {
            differenceMonths.insert(month);
        }

        // The key as the lists choose it, through the entry's key checks.
        const int department = departmentNumber(key.department);
        const KeyEntry entry{staffCodes.contains(key.staffCode.floorInt()), key.yearMonth, payTypeChosen(key.payType),
                             departmentNumbers.contains(department), classChosen(key.appointClass)};
        const std::optional<KeyProblem> problem = checkKey(entry);
        EXPECT_FALSE(problem.has_value()) << (problem ? problem->text.toStdString() : std::string());
        EXPECT_EQ(makeKey(key.staffCode, key.payType, key.yearMonth,
                          key.payType == 1 ? std::optional<int>(key.appointClass) : std::nullopt, department),
                  key);
        ASSERT_EQ(findStaff(staff, key.staffCode), 0);
        ASSERT_EQ(vek::findRecord(lookup, vek::paymentRecordKey(key)), 0);

        // Every value stands in its box as stored: its mask and length take it.
        const bool march = isMarchBonus(key.payType, month);
        const PayValues stored = valuesFromRecord([&](const QString& f) { return lookup.TBRec(f); }, march);
        for (const PayFieldInfo& info : payFields()) {
            const vek::NumericEntryFormat format(QString::fromLatin1(info.mask), info.length);
            const Amount value = stored[info.field];
            EXPECT_EQ(format.parse(format.edit(value)), std::optional<Amount>(value))
                << info.control << " " << value.toString().toStdString();
        }

        // The totals and the special-duty check of the store.
        PayValues recomputed = stored;
        computeTotals(recomputed, key.payType);
        EXPECT_EQ(recomputed, stored);
        EXPECT_TRUE(specialDutyMatches(management.specialDutyUnitPrices(), stored));

        // F12 on the record as read writes every field back as it is.
        const StaffCopy copy = staffCopyOf([&](const QString& f) { return staff.TBRec(f); });
        const RecordFields fields = recordFields(key, copy, recomputed, month, bonusRatios(management));
        for (const auto& [name, value] : fields) {
            const DbValue was = lookup.TBRec(name);
            if (value.isText()) {
                EXPECT_EQ(value.toText(), was.toText()) << name.toStdString();
            } else {
                EXPECT_EQ(value.toAmount(), was.toAmount()) << name.toStdString();
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, count);
    EXPECT_EQ(differenceMonths, QSet<int>{12});
}

} // namespace
} // namespace vek900
