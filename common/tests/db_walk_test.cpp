// Walks and finds of the database component over selections larger than the
// chunks it copies, compared with plain SQLite ordering the same records, and
// the read lock a walk holds on the file.

#include "dao_status.h"
#include "db_access.h"
#include "db_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

using namespace vek;
using vek::testing::DbFixture;

namespace {

constexpr int kRecords = 1500;

class DbWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        // Record i: KYURYO = i names it, KTYOGK = 2i, STYOGK = 3i, KTOKUB = 4i,
        // FUYOTE = 5i; few distinct keys, so that
        // equal keys are common, and a null department now and then.
        ASSERT_TRUE(DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KYURYO, KTYOGK, STYOGK, KTOKUB, FUYOTE) "
                "SELECT 1000000 + i % 37, 1 + i % 3, 202404 + i % 5, i % 2, "
                "CASE WHEN i % 11 = 0 THEN NULL ELSE 'E' || (4000 + i % 7) END, i, 2 * i, 3 * i, 4 * i, 5 * i FROM n")
                .arg(kRecords)));
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
        table.setTBDatabase(db.DBDatabase());
        table.setTBWorkspace(db.DBWorkspace());
        table.setTBNameString(QStringLiteral("SKSYKEI"));
    }

    // The KYURYO values of plain SQLite's answer, in its order.
    QList<qint64> plain(const QString& where, const QString& order)
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(data.mainDbPath()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const QString sql = QStringLiteral("SELECT KYURYO FROM SKSYKEI")
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + QStringLiteral(" ORDER BY ")
            + (order.isEmpty() ? QString() : order + QStringLiteral(", ")) + QStringLiteral("rowid");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &stmt, nullptr);
        QList<qint64> values;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            values << sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        sqlite3_close_v2(raw);
        return values;
    }

    DbFixture data;
    clsDbAccess db;
    clsTbAccess table;
};

struct Selection {
    const char* order;
    const char* criteria; // with one "?" for 202405, or empty
    const char* plainWhere;
    const char* lateField; // read from half-way on: field i * factor
    int factor;
};

// The orders need a sort but the first; each reads a field no walk read before.
const Selection kSelections[] = {
    {"", "", "", "KTYOGK", 2},
    {"SYOKCD, SKYUYM", "", "", "STYOGK", 3},
    {"SYOZOK DESC, SKYUYM", "SKYUYM >= ?", "SKYUYM >= 202405", "KTOKUB", 4},
    {"SYOZOK, KYUSEQ DESC, SYOKCD", "SKYUYM <> ?", "SKYUYM <> 202405", "FUYOTE", 5},
};

DbParams paramsOf(const Selection& s)
{
    return *s.criteria ? DbParams{DbValue::integer(202405)} : DbParams{};
}

} // namespace

// Every record once, in plain SQLite's order, while the walk changes records
// it passes (which makes it seek past them), reads a field it did not read
// before half-way, and deletes some.
TEST_F(DbWalkTest, WalkGivesEveryRecordOnceInOrderThroughWritesAndNewFields)
{
    for (const Selection& s : kSelections) {
        SCOPED_TRACE(std::string(s.order) + " / " + s.criteria);
        const QList<qint64> expected = plain(QString::fromLatin1(s.plainWhere), QString::fromLatin1(s.order));
        ASSERT_EQ(table.DAO_TableOpen(QString::fromLatin1(s.criteria), QString::fromLatin1(s.order), paramsOf(s)),
                  expected.size());
        QList<qint64> walked;
        QList<qint64> deleted;
        ASSERT_EQ(table.DAO_BeginTrans(), dao::Ok);
        int status = table.DAO_RecRead(1);
        for (int n = 0; status == dao::Ok; ++n, status = table.DAO_RecRead(2)) {
            const qint64 value = table.TBRec(QStringLiteral("KYURYO")).toInt();
            walked << value;
            if (n > expected.size() / 2) {
                ASSERT_EQ(table.TBRec(QString::fromLatin1(s.lateField)).toInt(), s.factor * value);
            }
            if (n % 97 == 5) {
                ASSERT_EQ(table.DAO_Edit(), dao::Ok);
                ASSERT_EQ(table.setTBRec(QStringLiteral("KTYOGK"), DbValue::integer(2 * value)), dao::Ok);
                ASSERT_EQ(table.DAO_Update(), dao::Ok);
            } else if (n % 131 == 7) {
                ASSERT_EQ(table.DAO_Delete(), dao::Ok);
                deleted << value;
            }
        }
        ASSERT_EQ(table.DAO_CommitTrans(), dao::Ok);
        EXPECT_EQ(status, dao::Eof);
        EXPECT_EQ(walked, expected);
        // Put the deleted records back for the next selection.
        QStringList rows;
        for (qint64 value : deleted) {
            rows << QStringLiteral("(1000000 + %1 % 37, 1 + %1 % 3, 202404 + %1 % 5, %1 % 2, "
                                   "CASE WHEN %1 % 11 = 0 THEN NULL ELSE 'E' || (4000 + %1 % 7) END, %1, 2 * %1, 3 * "
                                   "%1, 4 * %1, 5 * %1)")
                        .arg(value);
        }
        ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                       QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, "
                                                      "KYURYO, KTYOGK, STYOGK, KTOKUB, FUYOTE) VALUES ")
                                           + rows.join(u',')));
    }
}

// A find followed by finds of the next match gives the matches in the
// selection's order, also when records are added and changed on the way, and
// a read after a find goes on after the found record.
TEST_F(DbWalkTest, FindNextGivesTheMatchesInOrder)
{
    const QString match = QStringLiteral("KYUSYU = ?");
    const DbParams matchValue{DbValue::integer(2)};
    for (const Selection& s : kSelections) {
        SCOPED_TRACE(std::string(s.order) + " / " + s.criteria);
        const QString where = QString::fromLatin1(s.plainWhere);
        const QList<qint64> expected =
            plain(where.isEmpty() ? QStringLiteral("KYUSYU = 2") : where + QStringLiteral(" AND KYUSYU = 2"),
                  QString::fromLatin1(s.order));
        ASSERT_GE(table.DAO_TableOpen(QString::fromLatin1(s.criteria), QString::fromLatin1(s.order), paramsOf(s)), 0);
        clsTbAccess other;
        other.setTBDatabase(db.DBDatabase());
        other.setTBNameString(QStringLiteral("SKSYKEI"));
        ASSERT_EQ(other.DAO_TableOpen({}, {}), kRecords);
        QList<qint64> found;
        ASSERT_EQ(table.DAO_BeginTrans(), dao::Ok);
        int status = table.DAO_RecFind(1, match, matchValue);
        for (int n = 0; status == dao::Ok; ++n, status = table.DAO_RecFind(2, match, matchValue)) {
            found << table.TBRec(QStringLiteral("KYURYO")).toInt();
            if (n % 50 == 3) {
                // A record no selection holds, added through another object.
                ASSERT_EQ(other.DAO_AddNew(), dao::Ok);
                ASSERT_EQ(other.setTBRec(QStringLiteral("KYUSYU"), DbValue::integer(9)), dao::Ok);
                ASSERT_EQ(other.DAO_Update(), dao::Ok);
            }
        }
        ASSERT_EQ(table.DAO_CommitTrans(), dao::Ok);
        EXPECT_EQ(status, dao::NotFound);
        EXPECT_EQ(found, expected);
        ASSERT_EQ(table.DAO_CondDelete(QStringLiteral("KYUSYU = ?"), {DbValue::integer(9)}), dao::Ok);

        // Reading on after the third match gives the record after it in the selection.
        ASSERT_GE(expected.size(), 4);
        const QList<qint64> all = plain(where, QString::fromLatin1(s.order));
        ASSERT_EQ(table.DAO_RecFind(1, match, matchValue), dao::Ok);
        ASSERT_EQ(table.DAO_RecFind(2, match, matchValue), dao::Ok);
        ASSERT_EQ(table.DAO_RecFind(2, match, matchValue), dao::Ok);
        ASSERT_EQ(table.DAO_RecRead(2), dao::Ok);
        EXPECT_EQ(table.TBRec(QStringLiteral("KYURYO")).toInt(), all[all.indexOf(expected[2]) + 1]);
    }
}

// A walk holds the file's read lock only while it is under way: another
// program can commit once the last record was read (also by a loop that
// stops after the counted records without reading past the end), after a find
// of one record, and a write made through the same connection in the middle
// of a walk is committed at once.
TEST_F(DbWalkTest, ReadLockIsHeldOnlyWhileAWalkIsUnderWay)
{
    const auto otherProgramWrites = [this] {
        return DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET NENDO = NENDO"));
    };
    const std::int64_t count = table.DAO_TableOpen({}, QStringLiteral("SYOKCD, SKYUYM"));
    ASSERT_EQ(count, kRecords);
    int status = table.DAO_RecRead(1);
    for (std::int64_t i = 1; i < count / 2 && status == dao::Ok; ++i) {
        status = table.DAO_RecRead(2);
    }
    ASSERT_EQ(status, dao::Ok);
    EXPECT_FALSE(otherProgramWrites()); // the walk is under way

    // Through the same connection, outside a transaction: committed at once.
    clsTbAccess departments;
    departments.setTBDatabase(db.DBDatabase());
    departments.setTBNameString(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(departments.DAO_TableOpen({}, {}), 0);
    ASSERT_EQ(departments.DAO_AddNew(), dao::Ok);
    ASSERT_EQ(departments.setTBRec(QStringLiteral("SYOZOK"), DbValue::text(QStringLiteral("E4999"))), dao::Ok);
    ASSERT_EQ(departments.DAO_Update(), dao::Ok);
    {
        vek::testing::OpenedTable seen(QStringLiteral("VEK.INI"), QStringLiteral("SKSYOZK"));
        EXPECT_EQ(seen.count(), 1);
    }

    for (std::int64_t i = count / 2; i < count && status == dao::Ok; ++i) {
        status = table.DAO_RecRead(2);
    }
    ASSERT_EQ(status, dao::Ok); // the last record is current, no read past the end
    EXPECT_TRUE(otherProgramWrites());

    ASSERT_EQ(table.DAO_RecFind(1, QStringLiteral("KYURYO = ?"), {DbValue::integer(700)}), dao::Ok);
    EXPECT_EQ(table.TBRec(QStringLiteral("KTYOGK")).toInt(), 1400);
    EXPECT_TRUE(otherProgramWrites());
}

// A walk left half-way while the program waits for the user (its event loop
// runs) lets go of the read lock; reading on afterwards goes on in order.
TEST_F(DbWalkTest, WalkLeftHalfWayLetsGoOnceTheProgramWaits)
{
    static char name[] = "db_walk_test";
    char* argv[] = {name, nullptr};
    int argc = 1;
    QCoreApplication app(argc, argv);

    const QList<qint64> expected = plain(QString(), QStringLiteral("SYOZOK DESC, SKYUYM"));
    ASSERT_EQ(table.DAO_TableOpen({}, QStringLiteral("SYOZOK DESC, SKYUYM")), kRecords);
    QList<qint64> walked;
    int status = table.DAO_RecRead(1);
    for (; status == dao::Ok && walked.size() < kRecords / 2; status = table.DAO_RecRead(2)) {
        walked << table.TBRec(QStringLiteral("KYURYO")).toInt();
    }
    ASSERT_EQ(status, dao::Ok);
    EXPECT_FALSE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET NENDO = NENDO")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET NENDO = NENDO")));
    for (; status == dao::Ok; status = table.DAO_RecRead(2)) {
        walked << table.TBRec(QStringLiteral("KYURYO")).toInt();
    }
    EXPECT_EQ(walked, expected);
}
