#pragma once

// What the entry-screen tests of the core share: a small field table of
// aggregation records, its key and fields, and the main database with SKSUMI
// and SKKANRI open as an entry screen holds them.

#include "db_fixture.h"
#include "field_table.h"
#include "management_record.h"
#include "record_store.h"

#include <gtest/gtest.h>

namespace vek::testing {

inline Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}
inline Amount dec(const char16_t* text)
{
    return Amount::parseOrZero(text);
}

// A small screen of aggregation records: head count, two amounts and a total.
constexpr FieldSpec kSumFields[] = {
    {"nu1Ninzu", "NINZU", "累　積", "-#,###", 15, FieldKind::Number},
    {"nu1Kyuyo", "KYUYO", "給　料", "-#,###", 15, FieldKind::Amount},
    {"nu1Kimatu", "KIMATU", "期末手当", "-#,###", 15, FieldKind::Amount},
    {"nu1Sogokei", "", "合　計", "-#,###", 12, FieldKind::Total},
};

inline RecordKey sumKey(int year)
{
    return {QStringLiteral("NENDO = ? AND SHARYM = ?"), {DbValue::integer(year), DbValue::integer(year * 100 + 4)}};
}

inline RecordFields sumFields(int year, std::int64_t salary)
{
    RecordFields f{{QStringLiteral("NENDO"), DbValue::integer(year)},
                   {QStringLiteral("SHARYM"), DbValue::integer(year * 100 + 4)}};
    f.append(recordFieldsOf(kSumFields, {n(3), n(salary), dec(u"0.5"), n(999)}));
    return f;
}

// The main database with SKSUMI and SKKANRI open, as an entry screen holds them.
struct Tables {
    clsDbAccess db;
    clsTbAccess sumi, kanri;

    Tables()
    {
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        EXPECT_EQ(db.DAO_DBOpen(), 0);
        sumi.setTBDatabase(db.DBDatabase());
        sumi.setTBNameString(QStringLiteral("SKSUMI"));
        EXPECT_GE(sumi.DAO_TableOpen(QString(), QString()), 0);
        kanri.setTBDatabase(db.DBDatabase());
        kanri.setTBNameString(QStringLiteral("SKKANRI"));
        EXPECT_GE(kanri.DAO_TableOpen(managementKey().criteria, QString(), managementKey().params), 0);
    }

    std::int64_t count(int year)
    {
        clsTbAccess t;
        t.setTBDatabase(db.DBDatabase());
        t.setTBNameString(QStringLiteral("SKSUMI"));
        return t.DAO_TableOpen(sumKey(year).criteria, QString(), sumKey(year).params);
    }
};

// Each test on a fresh pair of database files.
class EntryCoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.error().toStdString(); }
    DbFixture data;
};

} // namespace vek::testing
