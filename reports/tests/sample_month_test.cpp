// Every report finds something to print in the processing month of the sample
// data set, by its own selection: the statements of each pay kind and staff
// group, the roster of each insurance and kind, the special-duty counts, the
// staff master list's resident tax and the resident tax summary of several
// municipalities.

#include "block_table.h"
#include "count_summary.h"
#include "resident_tax_totals.h"
#include "roster_rules.h"
#include "staff_choices.h"
#include "statement_selection.h"

#include "sample_fixture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using vek::Amount;
using vek::DbValue;

class SampleMonth : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.ok()) << data_.error().toStdString();
        db_.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db_.DAO_DBOpen(), 0);
        month_ = data_.facts().processingMonth;
    }

    // A table object of the database opened on criteria: its record count.
    std::int64_t open(vek::clsTbAccess& table, const char* name, const QString& criteria = {},
                      const vek::DbParams& params = {}, const QString& order = {})
    {
        table.setTBDatabase(db_.DBDatabase());
        table.setTBNameString(QString::fromLatin1(name));
        return table.DAO_TableOpen(criteria, order, params);
    }

    vek::testing::SampleFixture data_;
    vek::clsDbAccess db_;
    int month_ = 0;
};

TEST_F(SampleMonth, StatementsOfEachPayKindAndStaffGroup)
{
    vek::clsTbAccess block;
    ASSERT_EQ(open(block, "SKBLOCK", QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("BLOCK"))}), 1);
    const vek100::BlockTable blocks = vek100::blockTableOf(block);
    for (std::int16_t payKind : {1, 4, 14}) {
        SCOPED_TRACE(payKind);
        // The start-up check of the program.
        const vek100::Selection start = vek100::processingMonthSelection(payKind, Amount::fromInt(month_));
        vek::clsTbAccess payments;
        EXPECT_GT(open(payments, "SKSYKEI", start.criteria, start.params), 0);
        // Pay type 4 holds refunds as well as additional payments.
        vek::clsTbAccess refunds;
        EXPECT_EQ(payKind == 1,
                  open(refunds, "SKSYKEI", start.criteria + QStringLiteral(" AND SSIKYU < 0"), start.params) == 0);

        // Every block the list shows, for monthly and for day-rate staff.
        QList<int> listed;
        for (int slot = 1; slot <= vek100::kBlockSlots; ++slot) {
            if (vek100::isListed(blocks[std::size_t(slot - 1)], payKind)) {
                listed << slot;
            }
        }
        ASSERT_FALSE(listed.isEmpty());
        for (vek100::StaffGroup group : {vek100::StaffGroup::Monthly, vek100::StaffGroup::DailyRate}) {
            const vek100::Selection s = vek100::statementSelection(payKind, group, Amount::fromInt(month_), listed);
            vek::clsTbAccess statements;
            EXPECT_GT(open(statements, "SKSYKEI", s.criteria, s.params), 0)
                << (group == vek100::StaffGroup::Monthly ? "monthly" : "day-rate");
        }
    }
}

TEST_F(SampleMonth, RosterListsEntriesAndExitsOfBothInsurances)
{
    vek::clsTbAccess staff;
    ASSERT_GT(open(staff, "SKSYOKU", {}, {}, QStringLiteral("SYOKCD")), 0);
    int listed[3][3] = {};
    for (int status = staff.DAO_RecRead(1); status == 0; status = staff.DAO_RecRead(2)) {
        auto n = [&](const char* field) { return staff.TBRec(QString::fromLatin1(field)).toInt(); };
        const vek515::InsuranceDates social{n("SSYUCD"), n("SSOSCD"), n("SKFYMD"), n("SKEYMD")};
        const vek515::InsuranceDates employment{n("KSYUCD"), n("KSOSCD"), n("KNFYMD"), n("KNEYMD")};
        for (auto insurance : {vek515::Insurance::Social, vek515::Insurance::Employment}) {
            for (auto kind : {vek515::RosterKind::Entry, vek515::RosterKind::Exit}) {
                const auto& dates = insurance == vek515::Insurance::Social ? social : employment;
                if (vek515::isUnprocessed(insurance, kind, dates, month_)) {
                    ++listed[int(insurance)][int(kind)];
                }
            }
        }
    }
    for (int insurance : {1, 2}) {
        for (int kind : {1, 2}) {
            EXPECT_GT(listed[insurance][kind], 0) << "insurance " << insurance << " kind " << kind;
        }
    }
}

TEST_F(SampleMonth, SpecialDutyCountsOfTheMonthInBothGroups)
{
    vek::clsTbAccess counts;
    ASSERT_EQ(open(counts, "SKKAISU", QStringLiteral("NENDO = ? AND SYORID = ?"),
                   {DbValue::integer(data_.facts().fiscalYear), DbValue::integer(month_)}),
              1);
    ASSERT_EQ(counts.DAO_RecRead(1), 0);
    const vek760::CountTable table = vek760::monthCounts(counts);
    EXPECT_GT(table.at(1, vek760::CountTable::kTotal), Amount());
    EXPECT_GT(table.at(2, vek760::CountTable::kTotal), Amount());
}

TEST_F(SampleMonth, StaffListPrintsResidentTaxOfTheMonth)
{
    const QString field =
        vek915::residentTaxField(vek915::deductionMonthIndex(vek915::monthOfProcessingMonth(Amount::fromInt(month_))));
    ASSERT_EQ(field, QStringLiteral("MINZEI_01"));
    vek::clsTbAccess staff;
    EXPECT_GT(open(staff, "SKSYOKU", field + QStringLiteral(" > 0")), 20);
}

TEST_F(SampleMonth, ResidentTaxSummaryOfSeveralMunicipalitiesInEveryGroup)
{
    vek::clsTbAccess staff;
    ASSERT_GT(open(staff, "SKSYOKU", QStringLiteral("KENSHICD > 0"), {}, QStringLiteral("DSPKBN, KENSHICD, SYOKCD")),
              0);
    vek950::TotalSelection selection;
    for (int office = 1; office <= 8; ++office) {
        selection.office[std::size_t(office)] = true;
    }
    selection.group = {true, true, true};
    selection.startMonth = selection.endMonth = month_;
    selection.monthCount = vek950::prfMonthCount(month_, month_);
    vek950::ResidentTaxTables tables;
    ASSERT_EQ(vek950::prsTotalize(staff, selection, tables), 0);
    const int m = month_ % 100;
    for (int group : {0, 1, 2}) {
        SCOPED_TRACE(group);
        EXPECT_GT(tables.amount(m, 0, 0, group), Amount());
        QSet<qint64> prefectures;
        int municipalities = 0;
        for (int slot = 1; slot < vek950::kCitySlots && tables.code(m, slot, group) != Amount(); ++slot) {
            ++municipalities;
            prefectures.insert(tables.code(m, slot, group).floorInt() / 1000);
        }
        EXPECT_GE(municipalities, group == 0 ? 5 : 3);
        if (group == 0) {
            EXPECT_GE(prefectures.size(), 2) << "the home prefecture and others";
        }
    }
}

} // namespace
