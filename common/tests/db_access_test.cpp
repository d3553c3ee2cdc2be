// The database component against real files made by the test fixture.

#include "dao_status.h"
#include "dao_status_message.h"
#include "db_access.h"
#include "db_connection.h"
#include "db_file_lock.h"
#include "db_fixture.h"
#include "department_name.h"
#include "ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vek;
using vek::testing::DbFixture;

namespace {

// Builds a numeric DbValue from decimal text, so the amount cases can be written as exact literals
// such as "0.0125" instead of floating values. The result of Amount::parse is taken with value(),
// so each text passed here is expected to parse.
DbValue num(const char* text)
{
    return DbValue::number(Amount::parse(QString::fromLatin1(text)).value());
}

// Each test gets its own files from DbFixture and one clsDbAccess opened through VEK.INI in SetUp.
// Every table object made by table() shares that connection, so writes through one object are on
// the same connection as reads through another. db is declared after data, so it is constructed
// after the fixture and destroyed before it.
class DbAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture must have built its files before the ini name is set and the database is
        // opened. A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
    }

    // Returns a table object that is only bound to the open database and named, not opened.
    // Callers still call DAO_TableOpen, DAO_TableOpenUncounted or DAO_CondDelete, and
    // CondDeleteBeforeOpen shows the last one works without an open.
    std::unique_ptr<clsTbAccess> table(const QString& name)
    {
        auto t = std::make_unique<clsTbAccess>();
        t->setTBDatabase(db.DBDatabase());
        t->setTBNameString(name);
        return t;
    }

    // Adds one department record through a table object that is open.
    void addDepartment(clsTbAccess& t, const QString& code, const QString& name)
    {
        // The record reaches the file only at DAO_Update, after AddNew and the field sets. A
        // failing ASSERT here returns only from this helper, not from the calling test, although
        // gtest still marks the test as failed.
        ASSERT_EQ(t.DAO_AddNew(), dao::Ok);
        ASSERT_EQ(t.setTBRec(QStringLiteral("SYOZOK"), DbValue::text(code)), dao::Ok);
        ASSERT_EQ(t.setTBRec(QStringLiteral("SZKKNJ"), DbValue::text(name)), dao::Ok);
        ASSERT_EQ(t.DAO_Update(), dao::Ok);
    }

    // The departments E4003, E4001, E4002 added in this order.
    std::unique_ptr<clsTbAccess> departments()
    {
        // The table starts empty, so the open counts 0. The insertion order differs from code
        // order, so tests can tell an unsorted walk (E4003, E4001, E4002) from one sorted by
        // SYOZOK (E4001, E4002, E4003).
        auto t = table(QStringLiteral("SKSYOZK"));
        EXPECT_EQ(t->DAO_TableOpen({}, {}), 0);
        addDepartment(*t, QStringLiteral("E4003"), QStringLiteral("三小"));
        addDepartment(*t, QStringLiteral("E4001"), QStringLiteral("一小"));
        addDepartment(*t, QStringLiteral("E4002"), QStringLiteral("二小"));
        return t;
    }

    // The codes met by reading on with "next" until the end.
    static QStringList readRest(clsTbAccess& t)
    {
        QStringList codes;
        // Mode 2 is "next", and the loop stops at the first status other than Ok, such as Eof.
        // Right after an open the first "next" still gives the first record. After a read, find or
        // add it gives the record that follows the current one.
        while (t.DAO_RecRead(2) == dao::Ok) {
            codes << t.TBRec(QStringLiteral("SYOZOK")).toText();
        }
        return codes;
    }

    DbFixture data;
    clsDbAccess db;
};

} // namespace

// Each case writes only the DB keys it has into a fresh VEK.INI and opens through a new object. An
// empty path or name gives BadPathOrName, a folder that does not exist gives PathMissing and a
// missing file gives FileMissing. A name differing only in letter case still opens.
TEST(DbOpen, LocationStatuses)
{
    DbFixture data;
    ASSERT_TRUE(data.ok());
    struct Case {
        const char* what;
        QString path;
        QString name;
        int status;
    } cases[] = {
        {"no path", QString(), QStringLiteral("VEK.DAT"), dao::BadPathOrName},
        {"no name", data.dataDir(), QString(), dao::BadPathOrName},
        {"missing folder", data.root() + QStringLiteral("/nowhere"), QStringLiteral("VEK.DAT"), dao::PathMissing},
        {"missing file", data.dataDir(), QStringLiteral("OTHER.DAT"), dao::FileMissing},
        {"name in another case", data.dataDir(), QStringLiteral("vek.dat"), dao::Ok},
    };
    for (const Case& c : cases) {
        // The ini is removed first, so a PATH or NAME key written by the previous case never leaks
        // into this one.
        QFile::remove(data.iniDir() + QStringLiteral("/VEK.INI"));
        if (!c.path.isEmpty()) {
            IniFile::write(data.iniDir() + QStringLiteral("/VEK.INI"), QStringLiteral("DB"), QStringLiteral("PATH"),
                           c.path);
        }
        if (!c.name.isEmpty()) {
            IniFile::write(data.iniDir() + QStringLiteral("/VEK.INI"), QStringLiteral("DB"), QStringLiteral("NAME"),
                           c.name);
        }
        // A new object is made per case because a second DAO_DBOpen on an object that is already
        // open returns DbAlreadyOpen.
        clsDbAccess db;
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        EXPECT_EQ(db.DAO_DBOpen(), c.status) << c.what;
    }
    // Nothing was created where the file was missing.
    EXPECT_FALSE(QFile::exists(data.dataDir() + QStringLiteral("/OTHER.DAT")));

    // An ini file that does not exist is treated like one with no keys, so the open gives
    // BadPathOrName.
    clsDbAccess noIni;
    noIni.setDBIniNameString(QStringLiteral("NONE.INI"));
    EXPECT_EQ(noIni.DAO_DBOpen(), dao::BadPathOrName);
}

TEST(DbOpen, PathNameAndRefusals)
{
    DbFixture data;
    ASSERT_TRUE(data.ok());
    clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("vekenv.ini"));
    // DAO_GetDbPathName only reads the path and name from the ini; the open is a separate call
    // that follows. The test expects the fixture's data folder and VEKENV.DAT.
    ASSERT_EQ(db.DAO_GetDbPathName(), dao::Ok);
    EXPECT_EQ(db.DBPathString(), data.dataDir());
    EXPECT_EQ(db.DBNameString(), QStringLiteral("VEKENV.DAT"));
    ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
    // The refused second open leaves the first connection as it was, which is why the close that
    // follows still returns Ok.
    EXPECT_EQ(db.DAO_DBOpen(), dao::DbAlreadyOpen);
    EXPECT_EQ(db.DAO_DBClose(), dao::Ok);

    // A file that is no database.
    QFile junk(data.dataDir() + QStringLiteral("/JUNK.DAT"));
    // 4096 bytes of 'x' make a file that exists but is not a database. Its open fails with
    // DbOpenClose, which the caller can tell apart from FileMissing.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    data.writeDbIni(QStringLiteral("VEK.INI"), data.dataDir(), QStringLiteral("JUNK.DAT"));
    clsDbAccess bad;
    bad.setDBIniNameString(QStringLiteral("VEK.INI"));
    EXPECT_EQ(bad.DAO_DBOpen(), dao::DbOpenClose);
}

TEST(DbOpen, SharedLockKeepsTheUpgradeOut)
{
    DbFixture data;
    ASSERT_TRUE(data.ok());
    {
        // While this connection is open it holds a shared lock on the main file. An exclusive lock
        // cannot be taken, but another shared lock can.
        clsDbAccess db;
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
        DbFileLock upgrade;
        EXPECT_FALSE(upgrade.tryLock(data.mainDbPath(), DbFileLock::Mode::Exclusive));
        DbFileLock reader;
        EXPECT_TRUE(reader.tryLock(data.mainDbPath(), DbFileLock::Mode::Shared));
    }
    // The block has ended, so the connection and both locks are gone, and the exclusive lock now
    // succeeds.
    DbFileLock upgrade;
    ASSERT_TRUE(upgrade.tryLock(data.mainDbPath(), DbFileLock::Mode::Exclusive));
    clsDbAccess db;
    db.setDBIniNameString(QStringLiteral("VEK.INI"));
    // While the exclusive lock is held the open is refused with DbOpenClose. After unlock the same
    // object opens, so a failed open leaves it reusable.
    EXPECT_EQ(db.DAO_DBOpen(), dao::DbOpenClose);
    upgrade.unlock();
    EXPECT_EQ(db.DAO_DBOpen(), dao::Ok);
}

// Department names: found by the code as a value (a code holding a quote is
// simply not there), "" for a missing department, a failing find's status.
TEST_F(DbAccessTest, DepartmentNameLookup)
{
    auto t = departments();
    EXPECT_EQ(findDepartmentName(*t, QStringLiteral("E4001")).name, QStringLiteral("一小"));
    // The code holding a quote and an OR is bound as a value, so it matches no department, just as
    // an unknown or empty code does. Each of these gives an empty name with status 0, not an
    // error.
    for (const QString& code : {QStringLiteral("E4999"), QStringLiteral("E4001' OR '1'='1"), QString()}) {
        const DepartmentName missing = findDepartmentName(*t, code);
        EXPECT_EQ(missing.name, QString()) << code.toStdString();
        EXPECT_EQ(missing.status, 0) << code.toStdString();
    }
    ASSERT_EQ(t->DAO_TableClose(), dao::Ok);
    // After DAO_TableClose the lookup fails with a negative status other than NotFound. A caller
    // can thus tell "no such department", which has status 0, from a failed find.
    const DepartmentName closed = findDepartmentName(*t, QStringLiteral("E4001"));
    EXPECT_EQ(closed.name, QString());
    EXPECT_LT(closed.status, 0);
    EXPECT_NE(closed.status, static_cast<int>(dao::NotFound));
}

TEST_F(DbAccessTest, OpenMakesTheFirstRecordCurrentAndNextGivesIt)
{
    auto t = departments();
    auto sorted = table(QStringLiteral("sksyozk")); // names are case-blind
    // DAO_TableOpen returns the record count and makes the first record of the sorted selection
    // current before any read. Table and field names are matched without regard to case.
    ASSERT_EQ(sorted->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);
    EXPECT_EQ(sorted->TBRec(QStringLiteral("syozok")).toText(), QStringLiteral("E4001"));
    EXPECT_EQ(readRest(*sorted), (QStringList{"E4001", "E4002", "E4003"}));
    // After Eof the current record is empty, so TBRec gives null. A read in mode 1 then returns to
    // the first record.
    EXPECT_EQ(sorted->DAO_RecRead(2), dao::Eof);
    EXPECT_TRUE(sorted->TBRec(QStringLiteral("SYOZOK")).isNull());
    ASSERT_EQ(sorted->DAO_RecRead(1), dao::Ok);
    EXPECT_EQ(sorted->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4001"));

    // Empty sort text: insertion order. DESC is accepted.
    auto plain = table(QStringLiteral("SKSYOZK"));
    // With no sort text the walk keeps insertion order, E4003, E4001, E4002. A lowercase "syozok
    // desc" is accepted and reverses the code order.
    ASSERT_EQ(plain->DAO_TableOpen({}, {}), 3);
    EXPECT_EQ(readRest(*plain), (QStringList{"E4003", "E4001", "E4002"}));
    ASSERT_EQ(plain->DAO_TableOpen({}, QStringLiteral("syozok desc")), 3);
    EXPECT_EQ(readRest(*plain), (QStringList{"E4003", "E4002", "E4001"}));

    // A selection with bound values.
    ASSERT_EQ(plain->DAO_TableOpen(QStringLiteral("SYOZOK > ?"), QStringLiteral("SYOZOK"), {DbValue::text("E4001")}),
              2);
    EXPECT_EQ(readRest(*plain), (QStringList{"E4002", "E4003"}));
    // An open that matches nothing returns 0 and leaves no current record. A read then gives Eof,
    // and DAO_Edit gives NotInitialised because there is nothing to edit.
    ASSERT_EQ(plain->DAO_TableOpen(QStringLiteral("SYOZOK = ?"), {}, {DbValue::text("E9999")}), 0);
    EXPECT_EQ(plain->DAO_RecRead(2), dao::Eof);
    EXPECT_EQ(plain->DAO_Edit(), dao::NotInitialised);
}

TEST_F(DbAccessTest, UncountedOpenSelectsAsTheCountedOne)
{
    auto t = departments();
    auto u = table(QStringLiteral("SKSYOZK"));
    // DAO_TableOpenUncounted returns a status, not a count, but still makes the first match
    // current. Here the first match is E4002, the first code above E4001.
    ASSERT_EQ(
        u->DAO_TableOpenUncounted(QStringLiteral("SYOZOK > ?"), QStringLiteral("SYOZOK"), {DbValue::text("E4001")}),
        dao::Ok);
    EXPECT_EQ(u->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4002"));
    EXPECT_EQ(readRest(*u), (QStringList{"E4002", "E4003"}));
    ASSERT_EQ(u->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("E4003")}), dao::Ok);

    ASSERT_EQ(u->DAO_TableOpenUncounted(QStringLiteral("SYOZOK = ?"), {}, {DbValue::text("E9999")}), dao::Ok);
    EXPECT_TRUE(u->TBRec(QStringLiteral("SYOZOK")).isNull());
    EXPECT_EQ(u->DAO_Edit(), dao::NotInitialised);
    EXPECT_EQ(u->DAO_RecRead(2), dao::Eof);
    // These three opens fail with SqlFailed: a quoted literal in the criteria, a "?" with no value
    // bound to it, and a sort on an unknown field.
    EXPECT_EQ(u->DAO_TableOpenUncounted(QStringLiteral("SYOZOK = 'E4001'"), {}), dao::SqlFailed);
    EXPECT_EQ(u->DAO_TableOpenUncounted(QStringLiteral("SYOZOK = ?"), {}), dao::SqlFailed); // no value for the "?"
    EXPECT_EQ(u->DAO_TableOpenUncounted({}, QStringLiteral("NOFIELD")), dao::SqlFailed);
}

TEST_F(DbAccessTest, FindSeesChangesThroughTheConnectionAndNextGoesOnAfterIt)
{
    auto writer = departments();
    auto reader = table(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(reader->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);

    // Added after the reader's open.
    addDepartment(*writer, QStringLiteral("E4004"), QStringLiteral("四小"));
    ASSERT_EQ(reader->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("e4004")}), dao::Ok); // case-blind
    EXPECT_EQ(reader->TBRec(QStringLiteral("SZKKNJ")).toText(), QStringLiteral("四小"));

    // Changed after the open.
    ASSERT_EQ(writer->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("E4002")}), dao::Ok);
    ASSERT_EQ(writer->DAO_Edit(), dao::Ok);
    ASSERT_EQ(writer->setTBRec(QStringLiteral("SZKKNJ"), DbValue::text("第二小")), dao::Ok);
    ASSERT_EQ(writer->DAO_Update(), dao::Ok);
    // The reader finds E4002 by its new name. Reading on follows the sort order from there, so the
    // rest is E4003, E4004, including the record added after the open.
    ASSERT_EQ(reader->DAO_RecFind(1, QStringLiteral("SZKKNJ = ?"), {DbValue::text("第二小")}), dao::Ok);
    EXPECT_EQ(reader->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4002"));
    EXPECT_EQ(readRest(*reader), (QStringList{"E4003", "E4004"}));

    // Deleted after the open: no longer found, and skipped by reads.
    ASSERT_EQ(writer->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("E4003")}), dao::Ok);
    ASSERT_EQ(writer->DAO_Delete(true), dao::Ok);
    // The deleted record is no longer found. A read from the first record skips it: E4001, then
    // E4002 and E4004.
    EXPECT_EQ(reader->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("E4003")}), dao::NotFound);
    ASSERT_EQ(reader->DAO_RecRead(1), dao::Ok);
    EXPECT_EQ(reader->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4001"));
    EXPECT_EQ(readRest(*reader), (QStringList{"E4002", "E4004"}));

    // Mode 2: the next match after the current record.
    ASSERT_EQ(reader->DAO_RecFind(1, QStringLiteral("SYOZOK >= ?"), {DbValue::text("E4001")}), dao::Ok);
    ASSERT_EQ(reader->DAO_RecFind(2, QStringLiteral("SYOZOK >= ?"), {DbValue::text("E4001")}), dao::Ok);
    EXPECT_EQ(reader->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4002"));
    ASSERT_EQ(reader->DAO_RecFind(2, QStringLiteral("SYOZOK >= ?"), {DbValue::text("E4001")}), dao::Ok);
    EXPECT_EQ(reader->DAO_RecFind(2, QStringLiteral("SYOZOK >= ?"), {DbValue::text("E4001")}), dao::NotFound);
}

// A find of the next match goes on after the place of a found record that
// another object deleted, and after the new place of one changed through the
// same object.
TEST_F(DbAccessTest, FindNextGoesOnAfterTheFoundRecordsPlace)
{
    auto t = departments();
    auto other = table(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(other->DAO_TableOpen({}, {}), 3);
    const QString match = QStringLiteral("SYOZOK >= ?");
    const DbParams from{DbValue::text("E4001")};
    // t sorts by code and finds E4001, the first match. Another object then deletes E4001, and t's
    // mode 2 find still goes on from where E4001 stood, giving E4002.
    ASSERT_EQ(t->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);
    ASSERT_EQ(t->DAO_RecFind(1, match, from), dao::Ok);
    ASSERT_EQ(other->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), from), dao::Ok);
    ASSERT_EQ(other->DAO_Delete(), dao::Ok);
    ASSERT_EQ(t->DAO_RecFind(2, match, from), dao::Ok);
    EXPECT_EQ(t->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4002"));

    // Changing the found code from E4002 to E4004 moves the record after E4003 in the sort order.
    // The next match is then searched after the new place, and none is left.
    ASSERT_EQ(t->DAO_Edit(), dao::Ok);
    ASSERT_EQ(t->setTBRec(QStringLiteral("SYOZOK"), DbValue::text("E4004")), dao::Ok);
    ASSERT_EQ(t->DAO_Update(), dao::Ok);
    EXPECT_EQ(t->DAO_RecFind(2, match, from), dao::NotFound); // E4003 lies before E4004
}

TEST_F(DbAccessTest, DeleteWhileReadingGoesOnWithTheNextRecord)
{
    auto t = departments();
    ASSERT_EQ(t->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);
    // Right after the open E4001 is current, so the delete removes it. Reading on then starts at
    // E4002.
    ASSERT_EQ(t->DAO_Delete(), dao::Ok); // the first, current right after the open
    EXPECT_EQ(readRest(*t), (QStringList{"E4002", "E4003"}));

    ASSERT_EQ(t->DAO_RecRead(1), dao::Ok);
    // After a delete the current record is empty, so TBRec gives null. Reading on gives E4003, the
    // record after the deleted E4002.
    ASSERT_EQ(t->DAO_Delete(), dao::Ok);
    EXPECT_TRUE(t->TBRec(QStringLiteral("SYOZOK")).isNull());
    EXPECT_EQ(readRest(*t), (QStringList{"E4003"}));

    // A record added in front is met by a read of the first record.
    addDepartment(*t, QStringLiteral("E4000"), QStringLiteral("本校"));
    ASSERT_EQ(t->DAO_RecRead(1), dao::Ok);
    EXPECT_EQ(t->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4000"));
}

// After a find, deleting the found record, moving it out of the selection or
// adding one outside the selection leaves reading where it stood: a "next" read
// gives the record after the found one. The same holds after earlier writes,
// when the selection is read again.
TEST_F(DbAccessTest, ReadingGoesOnAfterAFoundRecordThatWasDeletedOrLeft)
{
    enum class Then { Delete, EditOutside, AddOutside };
    struct Case {
        const char* what;
        Then then;
        bool writeFirst; // an edit through the connection before the find
    } cases[] = {
        {"delete", Then::Delete, false},
        {"delete after a write", Then::Delete, true},
        {"edit outside", Then::EditOutside, false},
        {"edit outside after a write", Then::EditOutside, true},
        {"add outside", Then::AddOutside, false},
        {"add outside after a write", Then::AddOutside, true},
    };
    for (const Case& c : cases) {
        auto t = departments();
        // All three codes are below E4009, so the selection counts 3. E4011 and E4010 used below
        // lie outside it.
        ASSERT_EQ(t->DAO_TableOpen(QStringLiteral("SYOZOK < ?"), QStringLiteral("SYOZOK"), {DbValue::text("E4009")}), 3)
            << c.what;
        // Only in the writeFirst cases is E4003 edited through the same object before the find.
        // This checks that an earlier write does not disturb where reading resumes.
        if (c.writeFirst) {
            ASSERT_EQ(t->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("E4003")}), dao::Ok);
            ASSERT_EQ(t->DAO_Edit(), dao::Ok);
            ASSERT_EQ(t->setTBRec(QStringLiteral("SZKKNJ"), DbValue::text("第三小")), dao::Ok);
            ASSERT_EQ(t->DAO_Update(), dao::Ok);
        }
        ASSERT_EQ(t->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("E4001")}), dao::Ok) << c.what;
        if (c.then == Then::Delete) {
            ASSERT_EQ(t->DAO_Delete(), dao::Ok) << c.what;
        } else if (c.then == Then::EditOutside) {
            ASSERT_EQ(t->DAO_Edit(), dao::Ok);
            ASSERT_EQ(t->setTBRec(QStringLiteral("SYOZOK"), DbValue::text("E4011")), dao::Ok);
            ASSERT_EQ(t->DAO_Update(), dao::Ok) << c.what;
        } else {
            // E4010 is added while E4001 is the found record. It falls outside "SYOZOK < E4009",
            // so it must not enter the read.
            addDepartment(*t, QStringLiteral("E4010"), QStringLiteral("十小"));
        }
        // In every case "next" goes on from E4001's place: E4002, E4003.
        EXPECT_EQ(readRest(*t), (QStringList{"E4002", "E4003"})) << c.what;
        // Empties the table, so the next case's departments() starts from zero records and its
        // open counts 3 again.
        ASSERT_EQ(t->DAO_CondDelete({}), dao::Ok);
    }
}

TEST_F(DbAccessTest, ReadsSeeWhatAnotherProgramChanged)
{
    auto t = departments();
    ASSERT_EQ(t->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);
    ASSERT_EQ(t->DAO_RecRead(2), dao::Ok);
    // execSql writes to the file outside this connection. Here it deletes E4002 and renames E4003
    // after the reader has moved one record on.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                   QStringLiteral("DELETE FROM SKSYOZK WHERE SYOZOK = 'E4002'; "
                                                  "UPDATE SKSYOZK SET SZKKNJ = '第三小' WHERE SYOZOK = 'E4003'")));
    // A read of the first record gives E4001. The next read skips the deleted E4002 and shows
    // E4003 with its changed name, and the read after that is Eof.
    ASSERT_EQ(t->DAO_RecRead(1), dao::Ok);
    EXPECT_EQ(t->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4001"));
    ASSERT_EQ(t->DAO_RecRead(2), dao::Ok);
    EXPECT_EQ(t->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4003"));
    EXPECT_EQ(t->TBRec(QStringLiteral("SZKKNJ")).toText(), QStringLiteral("第三小"));
    EXPECT_EQ(t->DAO_RecRead(2), dao::Eof);
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                   QStringLiteral("UPDATE SKSYOZK SET SZKKNJ = '一小分' WHERE SYOZOK = 'E4001'")));
    // A later change from outside is seen by a find as well, not only by reads.
    ASSERT_EQ(t->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("E4001")}), dao::Ok);
    EXPECT_EQ(t->TBRec(QStringLiteral("SZKKNJ")).toText(), QStringLiteral("一小分"));
}

TEST_F(DbAccessTest, AddedRecordIsCurrentAndReadingGoesOnAfterIt)
{
    auto t = departments();
    ASSERT_EQ(t->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);
    // The added record becomes current. E4001A sorts between E4001 and E4002, so reading on gives
    // E4002, E4003.
    addDepartment(*t, QStringLiteral("E4001A"), QStringLiteral("分校"));
    EXPECT_EQ(t->TBRec(QStringLiteral("SZKKNJ")).toText(), QStringLiteral("分校"));
    EXPECT_EQ(readRest(*t), (QStringList{"E4002", "E4003"}));
}

TEST_F(DbAccessTest, CondDeleteBeforeOpenAndWhileAnotherObjectHoldsTheTable)
{
    auto holder = departments();
    ASSERT_EQ(holder->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);

    auto deleter = table(QStringLiteral("SKSYOZK"));
    // CondDelete runs on an object that was never opened, while another object has the table open.
    // It removes every code but E4002, and the holder's reads see only E4002.
    ASSERT_EQ(deleter->DAO_CondDelete(QStringLiteral("SYOZOK <> ?"), {DbValue::text("E4002")}), dao::Ok);
    EXPECT_EQ(readRest(*holder), (QStringList{"E4002"}));
    // Empty criteria delete every record, so a following open counts 0.
    ASSERT_EQ(deleter->DAO_CondDelete({}), dao::Ok);
    EXPECT_EQ(deleter->DAO_TableOpen({}, {}), 0);
}

TEST_F(DbAccessTest, UnsafeOrUnknownTextsRunNothing)
{
    auto t = departments();
    const QString dangerous[] = {
        QStringLiteral("SYOZOK = 'E4001'"),          QStringLiteral("SYOZOK = \"E4001\""),
        QStringLiteral("1 = 1; DROP TABLE SKSYOZK"), QStringLiteral("1 = 1 -- rest"),
        QStringLiteral("1 = 1 /* rest */"),
    };
    // Criteria holding a quoted literal, a statement separator or a comment mark are refused with
    // SqlFailed by both CondDelete and TableOpen. Nothing of them is run.
    for (const QString& criteria : dangerous) {
        EXPECT_EQ(t->DAO_CondDelete(criteria), dao::SqlFailed) << criteria.toStdString();
        EXPECT_EQ(t->DAO_TableOpen(criteria, {}), dao::SqlFailed) << criteria.toStdString();
    }
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 3);
    EXPECT_EQ(t->DAO_RecFind(1, QStringLiteral("SYOZOK = 'E4001'")), dao::SqlFailed);
    // The values must match the "?" marks.
    EXPECT_EQ(t->DAO_CondDelete(QStringLiteral("SYOZOK = ?")), dao::SqlFailed);
    EXPECT_EQ(t->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text("a"), DbValue::text("b")}),
              dao::SqlFailed);
    const QString badOrders[] = {QStringLiteral("NOFIELD"), QStringLiteral("SYOZOK DROP"), QStringLiteral("SYOZOK,"),
                                 QStringLiteral("(SYOZOK)")};
    // The sort text must name an existing field, optionally followed by a direction. An unknown
    // field, an extra word, a trailing comma or parentheses are refused.
    for (const QString& order : badOrders) {
        EXPECT_EQ(t->DAO_TableOpen({}, order), dao::SqlFailed) << order.toStdString();
    }
    auto missing = table(QStringLiteral("NO_SUCH_TABLE"));
    // A table that does not exist gives TableOpenClose, both for an open and for a delete.
    EXPECT_EQ(missing->DAO_TableOpen({}, {}), dao::TableOpenClose);
    EXPECT_EQ(missing->DAO_CondDelete({}), dao::TableOpenClose);

    // The count is still 3, so none of the refused deletes removed anything.
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 3); // nothing was deleted
}

TEST_F(DbAccessTest, AmountsRoundTripExactlyOrAreRefused)
{
    auto t = table(QStringLiteral("SKSYKEI"));
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 0);
    struct Case {
        const char* value;
        bool stored;
    } cases[] = {
        {"0.0125", true},
        {"67.9", true},
        {"127499.9999", true},
        {"922337203685477", true},
        {"-922337203685477", true},
        {"-0.0001", true},
        {"12345678901.2345", true},   // 15 digits
        {"123456789012.3456", false}, // 16 significant digits with a fraction
        {"922337203685477.5807", false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(t->DAO_AddNew(), dao::Ok);
        // SYOKCD is set for every record, and its status is not checked.
        t->setTBRec(QStringLiteral("SYOKCD"), DbValue::integer(1234567));
        const int set = t->setTBRec(QStringLiteral("KYURYO"), num(c.value));
        const int update = t->DAO_Update();
        if (c.stored) {
            EXPECT_EQ(set, dao::Ok) << c.value;
            ASSERT_EQ(update, dao::Ok) << c.value;
            EXPECT_EQ(t->TBRec(QStringLiteral("KYURYO")), num(c.value)) << c.value;
        } else {
            // A refused amount makes setTBRec return a negative status. The update that follows
            // then fails with UpdateFailed and the record is not added. That is why 7 of the 9
            // cases reach the file.
            EXPECT_LT(set, 0) << c.value;
            EXPECT_EQ(update, dao::UpdateFailed) << c.value;
        }
    }
    // Read back fresh from the file, in insertion order.
    auto again = table(QStringLiteral("SKSYKEI"));
    // The count is the 7 cases marked stored.
    ASSERT_EQ(again->DAO_TableOpen({}, {}), 7);
    for (const Case& c : cases) {
        if (!c.stored) {
            continue;
        }
        ASSERT_EQ(again->DAO_RecRead(2), dao::Ok);
        EXPECT_EQ(again->TBRec(QStringLiteral("KYURYO")), num(c.value)) << c.value;
        // KTYOGK, never set, reads back as null, while the unset CHIIKI reads back as 0.
        EXPECT_TRUE(again->TBRec(QStringLiteral("KTYOGK")).isNull());           // never set
        EXPECT_EQ(again->TBRec(QStringLiteral("CHIIKI")), DbValue::integer(0)); // field default 0
    }
}

TEST_F(DbAccessTest, FieldConversions)
{
    auto t = table(QStringLiteral("SKSYOKU"));
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 0);
    ASSERT_EQ(t->DAO_AddNew(), dao::Ok);
    // 32767 fits DSPKBN, while 32768 and -32769 are refused below, which bounds it to a signed
    // 16-bit range.
    EXPECT_EQ(t->setTBRec(QStringLiteral("DSPKBN"), DbValue::integer(32767)), dao::Ok);
    // A number set on a text field is stored as its text, "4001". A text with spaces set on a
    // number field is stored as the number 1234567. A blank text becomes 0 in a number field but
    // stays one blank in a text field.
    EXPECT_EQ(t->setTBRec(QStringLiteral("SYOZOK"), DbValue::integer(4001)), dao::Ok);     // a number to a text field
    EXPECT_EQ(t->setTBRec(QStringLiteral("SYOKCD"), DbValue::text(" 1234567 ")), dao::Ok); // a text to a number field
    EXPECT_EQ(t->setTBRec(QStringLiteral("HYOJUN"), DbValue::text(" ")), dao::Ok);         // a blank stores 0
    EXPECT_EQ(t->setTBRec(QStringLiteral("SIMKNJ"), DbValue::text(" ")), dao::Ok); // a blank text stays one blank
    ASSERT_EQ(t->DAO_Update(), dao::Ok);
    EXPECT_EQ(t->TBRec(QStringLiteral("DSPKBN")), DbValue::integer(32767));
    EXPECT_EQ(t->TBRec(QStringLiteral("SYOZOK")), DbValue::text("4001"));
    EXPECT_EQ(t->TBRec(QStringLiteral("SYOKCD")), DbValue::integer(1234567));
    EXPECT_EQ(t->TBRec(QStringLiteral("HYOJUN")), DbValue::integer(0));
    EXPECT_EQ(t->TBRec(QStringLiteral("SIMKNJ")), DbValue::text(" "));

    struct Refused {
        const char* field;
        DbValue value;
        int status;
    } refused[] = {
        {"DSPKBN", DbValue::integer(32768), dao::UpdateFailed},
        {"DSPKBN", DbValue::integer(-32769), dao::UpdateFailed},
        {"DSPKBN", num("1.5"), dao::UpdateFailed},
        {"SYOKCD", DbValue::text("abc"), dao::UpdateFailed},
        {"NO_FIELD", DbValue::integer(1), dao::MissingArgument},
    };
    // Each refused value is set inside an edit. The set returns its status: UpdateFailed for an
    // unfitting value, MissingArgument for an unknown field. The update that follows fails, so
    // nothing is stored.
    for (const Refused& r : refused) {
        ASSERT_EQ(t->DAO_Edit(), dao::Ok);
        EXPECT_EQ(t->setTBRec(QString::fromLatin1(r.field), r.value), r.status) << r.field;
        EXPECT_EQ(t->DAO_Update(), dao::UpdateFailed) << r.field;
    }
    EXPECT_EQ(t->TBRec(QStringLiteral("DSPKBN")), DbValue::integer(32767)); // nothing stored changed
    // After the failed update the record is no longer being edited, so both setTBRec and
    // DAO_Update return NotEditing.
    EXPECT_EQ(t->setTBRec(QStringLiteral("DSPKBN"), DbValue::integer(1)), dao::NotEditing);
    EXPECT_EQ(t->DAO_Update(), dao::NotEditing);
}

// Fields by position read and write what the same fields by name do.
TEST_F(DbAccessTest, FieldsByPositionActAsByName)
{
    auto t = table(QStringLiteral("SKSYOZK"));
    // Before an open fieldIndex gives -1 and TBRec by position gives null.
    EXPECT_EQ(t->fieldIndex(QStringLiteral("SYOZOK")), -1); // not open
    EXPECT_TRUE(t->TBRec(0).isNull());
    auto d = departments();
    const int code = d->fieldIndex(QStringLiteral("syozok")); // case-blind
    const int name = d->fieldIndex(QStringLiteral("SZKKNJ"));
    ASSERT_GE(code, 0);
    ASSERT_GE(name, 0);
    EXPECT_NE(code, name);
    EXPECT_EQ(d->fieldIndex(QStringLiteral("NO_FIELD")), -1);

    QStringList read;
    ASSERT_EQ(d->DAO_TableOpen({}, QStringLiteral("SYOZOK")), 3);
    // The loop starts with a read in mode 1 and goes on in mode 2, so it visits each of the three
    // records once in code order.
    for (int status = d->DAO_RecRead(1); status == dao::Ok; status = d->DAO_RecRead(2)) {
        EXPECT_EQ(d->TBRec(code), d->TBRec(QStringLiteral("SYOZOK")));
        read << d->TBRec(code).toText() + d->TBRec(name).toText();
    }
    EXPECT_EQ(read, (QStringList{u"E4001一小"_qs, u"E4002二小"_qs, u"E4003三小"_qs}));
    // Positions outside the fields, negative or too large, give null rather than failing.
    EXPECT_TRUE(d->TBRec(-1).isNull());
    EXPECT_TRUE(d->TBRec(10000).isNull());

    ASSERT_EQ(d->DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text(QStringLiteral("E4002"))}), dao::Ok);
    ASSERT_EQ(d->DAO_Edit(), dao::Ok);
    EXPECT_EQ(d->setTBRec(name, DbValue::text(u"第二小"_qs)), dao::Ok);
    // While a record is being edited, TBRec returns the value just set, before any update.
    EXPECT_EQ(d->TBRec(name), DbValue::text(u"第二小"_qs)); // the value being edited
    ASSERT_EQ(d->DAO_Update(), dao::Ok);
    EXPECT_EQ(d->TBRec(QStringLiteral("SZKKNJ")), DbValue::text(u"第二小"_qs));

    // A position outside the table is refused as an unknown field: nothing is stored.
    ASSERT_EQ(d->DAO_Edit(), dao::Ok);
    EXPECT_EQ(d->setTBRec(name, DbValue::text(u"別名"_qs)), dao::Ok);
    // The out-of-range position is refused, and the update then fails as a whole. The valid change
    // to the name set before it is dropped too, so the stored name is the one from the earlier
    // update.
    EXPECT_EQ(d->setTBRec(10000, DbValue::text(u"x"_qs)), dao::MissingArgument);
    EXPECT_EQ(d->DAO_Update(), dao::UpdateFailed);
    EXPECT_EQ(d->TBRec(name), DbValue::text(u"第二小"_qs));
    EXPECT_EQ(d->setTBRec(name, DbValue::text(u"x"_qs)), dao::NotEditing);
}

TEST_F(DbAccessTest, TransactionCoversEveryTableObjectAndIsGoneWithoutCommit)
{
    auto kanri = table(QStringLiteral("SKKANRI"));
    auto syozk = table(QStringLiteral("SKSYOZK"));
    // The fixture's SKKANRI has one record with KEY "KANRI". SKSYOZK starts empty.
    ASSERT_EQ(kanri->DAO_TableOpen(QStringLiteral("KEY = ?"), {}, {DbValue::text("KANRI")}), 1);
    ASSERT_EQ(syozk->DAO_TableOpen({}, {}), 0);
    kanri->setTBWorkspace(db.DBWorkspace());

    ASSERT_EQ(kanri->DAO_BeginTrans(), dao::Ok);
    // Only one transaction is open per database. A second object's begin fails with
    // BeginTransFailed while kanri's is open.
    EXPECT_EQ(syozk->DAO_BeginTrans(), dao::BeginTransFailed); // one transaction per database
    ASSERT_EQ(kanri->DAO_Edit(), dao::Ok);
    ASSERT_EQ(kanri->setTBRec(QStringLiteral("SYORID"), DbValue::integer(203001)), dao::Ok);
    ASSERT_EQ(kanri->DAO_Update(), dao::Ok);
    addDepartment(*syozk, QStringLiteral("E5001"), QStringLiteral("一中"));
    // The close ends the open transaction without commit. The reopen below shows that both
    // objects' writes are gone: SYORID is back at the fixture's 202604, and no department is
    // there.
    db.DAO_DBClose(); // ends without commit

    ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
    // Fresh table objects are made, bound to the reopened database.
    kanri = table(QStringLiteral("SKKANRI"));
    syozk = table(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(kanri->DAO_TableOpen({}, {}), 1);
    EXPECT_EQ(kanri->TBRec(QStringLiteral("SYORID")), DbValue::integer(202604));
    EXPECT_EQ(syozk->DAO_TableOpen({}, {}), 0);

    ASSERT_EQ(syozk->DAO_BeginTrans(), dao::Ok);
    addDepartment(*syozk, QStringLiteral("E5001"), QStringLiteral("一中"));
    ASSERT_EQ(syozk->DAO_CommitTrans(), dao::Ok);
    // After a commit no transaction is open, so a second commit fails with CommitTransFailed.
    EXPECT_EQ(syozk->DAO_CommitTrans(), dao::CommitTransFailed);
    db.DAO_DBClose();
    ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
    syozk = table(QStringLiteral("SKSYOZK"));
    // The committed record survived a close and a reopen.
    EXPECT_EQ(syozk->DAO_TableOpen({}, {}), 1);
}

TEST_F(DbAccessTest, ProcessEndingInsideATransactionLeavesTheFileAsBefore)
{
    // The parent's connection is closed before fork, so the child does not start with it open.
    db.DAO_DBClose();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        clsDbAccess other;
        other.setDBIniNameString(QStringLiteral("VEK.INI"));
        clsTbAccess t;
        // Distinct exit codes let the parent tell a failed open (2) from a failed update (3).
        if (other.DAO_DBOpen() != 0) {
            _exit(2);
        }
        t.setTBDatabase(other.DBDatabase());
        t.setTBNameString(QStringLiteral("SKSYOZK"));
        t.DAO_TableOpen({}, {});
        t.DAO_BeginTrans();
        t.DAO_AddNew();
        t.setTBRec(QStringLiteral("SYOZOK"), DbValue::text("E5002"));
        const int status = t.DAO_Update();
        // _exit skips destructors and exit handlers, so the child ends with its transaction open
        // and its connection never closed.
        _exit(status == 0 ? 0 : 3); // no commit, no close
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    // The child must have exited normally with 0, which means its update succeeded, before the
    // file is checked.
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);
    ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
    // The uncommitted record from the child is not in the file, so the count is 0.
    EXPECT_EQ(table(QStringLiteral("SKSYOZK"))->DAO_TableOpen({}, {}), 0);
}

// The count of all records is read again after any write to the table, by
// this connection or another program.
TEST_F(DbAccessTest, CountOfAllRecordsFollowsWrites)
{
    auto t = departments();
    auto other = table(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(other->DAO_TableOpen({}, {}), 3);
    // The delete through other leaves 2 records. Deleting E4001 leaves 1, and the insert from
    // outside brings the count back to 2. The last open repeats the call to show the count does
    // not move when nothing was written.
    ASSERT_EQ(other->DAO_Delete(), dao::Ok);
    EXPECT_EQ(t->DAO_TableOpen({}, {}), 2);
    ASSERT_EQ(other->DAO_CondDelete(QStringLiteral("SYOZOK = ?"), {DbValue::text("E4001")}), dao::Ok);
    EXPECT_EQ(t->DAO_TableOpen({}, {}), 1);
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("INSERT INTO SKSYOZK (SYOZOK) VALUES ('E4009')")));
    EXPECT_EQ(t->DAO_TableOpen({}, {}), 2);
    EXPECT_EQ(t->DAO_TableOpen({}, {}), 2);
}

TEST_F(DbAccessTest, RecordCountIsNotCutTo16Bits)
{
    db.DAO_DBClose();
    // 70000 rows are inserted from outside while this connection is closed. The count is above
    // 65535: cut to 16 bits it would read 70000 - 65536 = 4464.
    ASSERT_TRUE(DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                       "INSERT INTO SKSYOZK (SYOZOK) SELECT 'E' || i FROM n")));
    ASSERT_EQ(db.DAO_DBOpen(), dao::Ok);
    EXPECT_EQ(table(QStringLiteral("SKSYOZK"))->DAO_TableOpen({}, {}), 70000);
}

TEST_F(DbAccessTest, ClosedDatabaseGivesStatuses)
{
    auto t = table(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 0);
    // After the database closes, table calls return DbClosed, but closing the table still
    // succeeds. Once the table is closed, a read returns TableClosed.
    db.DAO_DBClose();
    EXPECT_EQ(t->DAO_RecRead(1), dao::DbClosed);
    EXPECT_EQ(t->DAO_AddNew(), dao::DbClosed);
    EXPECT_EQ(t->DAO_CondDelete({}), dao::DbClosed);
    EXPECT_EQ(t->DAO_BeginTrans(), dao::DbClosed);
    EXPECT_EQ(t->DAO_TableClose(), dao::Ok);
    EXPECT_EQ(t->DAO_RecRead(1), dao::TableClosed);
}

TEST_F(DbAccessTest, EveryFindOfAKeyRunsAsAnIndexedQuery)
{
    struct Case {
        const char* table;
        const char* criteria;
        int values;
    } cases[] = {
        {"SKSYKEI", "SYOKCD = ? AND KYUSYU = ? AND SKYUYM = ? AND KYUSEQ = ? AND SYOZOK = ?", 5},
        {"SKSYOKU", "SYOKCD = ?", 1},
        {"SKSYOZK", "SYOZOK = ?", 1},
        {"SKKANRI", "KEY = ?", 1},
        {"SKBLOCK", "KEY = ?", 1},
        {"SKKAISU", "SYORID = ?", 1},
        {"SKSUMI", "NENDO = ? AND SHARYM = ? AND SYOCHU = ? AND ZAIMU = ? AND SYOSYU = ? AND HATJIU = ?", 6},
    };
    QStringList statements;
    // Every statement run on the connection passes through this callback, and only the SELECT
    // texts are kept. This lets the test check that one find runs exactly one SELECT.
    sqlite3_trace_v2(
        db.DBDatabase()->raw(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* stmt, void*) {
            // sqlite3_sql gives the statement text with its "?" marks unexpanded, so the same text
            // can be prepared again under EXPLAIN QUERY PLAN below.
            const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            if (sql.startsWith(QLatin1String("SELECT"))) {
                static_cast<QStringList*>(context)->append(sql);
            }
            return 0;
        },
        &statements);
    for (const Case& c : cases) {
        auto t = table(QString::fromLatin1(c.table));
        // SKKAISU is opened with a selection on NENDO bound to 2026; the other tables are opened
        // without one.
        const QString selection =
            QString::fromLatin1(c.table) == QLatin1String("SKKAISU") ? QStringLiteral("NENDO = ?") : QString();
        const DbParams selectionValues = selection.isEmpty() ? DbParams{} : DbParams{DbValue::integer(2026)};
        ASSERT_GE(t->DAO_TableOpen(selection, {}, selectionValues), 0) << c.table;
        // Cleared after the open, so only statements run by the find are counted.
        statements.clear();
        const DbParams values(c.values, DbValue::integer(1));
        // All key values are bound to 1, which no record matches, so every find gives NotFound.
        EXPECT_EQ(t->DAO_RecFind(1, QString::fromLatin1(c.criteria), values), dao::NotFound) << c.table;
        ASSERT_EQ(statements.size(), 1) << c.table;

        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.DBDatabase()->raw(),
                                     ("EXPLAIN QUERY PLAN " + statements[0]).toUtf8().constData(), -1, &plan, nullptr),
                  SQLITE_OK);
        QString detail;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            // Column 3 of an EXPLAIN QUERY PLAN row is its detail text. Each row's text is
            // collected, and the plan must show an index SEARCH and no SCAN.
            detail += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))) + u'\n';
        }
        sqlite3_finalize(plan);
        EXPECT_TRUE(detail.contains(QLatin1String("SEARCH")) && detail.contains(QLatin1String("INDEX")))
            << c.table << ": " << detail.toStdString();
        EXPECT_FALSE(detail.contains(QLatin1String("SCAN"))) << c.table << ": " << detail.toStdString();
    }
    // The trace is removed before statements goes out of scope, because the callback holds a
    // pointer to it.
    sqlite3_trace_v2(db.DBDatabase()->raw(), 0, nullptr, nullptr);
}

// A sorted walk reads the fields declared before the open with its records
// from the first one on; a field first read in the middle of the walk is read
// by rowid for each record that follows. Each case runs on a connection of
// its own, which has read no field yet.
TEST_F(DbAccessTest, DeclaredFieldsAreFetchedWithTheWalkFromTheStart)
{
    {
        auto t = table(QStringLiteral("SKSYOZK"));
        ASSERT_EQ(t->DAO_TableOpen({}, {}), 0);
        // Codes E4000 to E4039 get names counting down from the character followed by 99 to the
        // one followed by 60. Sorting by name therefore reverses the code order, E4039 first,
        // which is what expected holds.
        for (int i = 0; i < 40; ++i) {
            addDepartment(*t, QStringLiteral("E%1").arg(4000 + i), QStringLiteral("校%1").arg(99 - i));
        }
    }
    QStringList expected;
    for (int i = 39; i >= 0; --i) {
        expected << QStringLiteral("E%1").arg(4000 + i);
    }
    for (const bool declared : {false, true}) {
        // A new connection per case, so no field reads from the other case carry over.
        clsDbAccess session;
        session.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(session.DAO_DBOpen(), dao::Ok);
        int byRowid = 0;
        // Counts the statements that fetch a single record by rowid.
        sqlite3_trace_v2(
            session.DBDatabase()->raw(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void* stmt, void*) {
                if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
                        .contains(QLatin1String("WHERE rowid = ?"))) {
                    ++*static_cast<int*>(context);
                }
                return 0;
            },
            &byRowid);
        clsTbAccess t;
        t.setTBDatabase(session.DBDatabase());
        t.setTBNameString(QStringLiteral("SKSYOZK"));
        if (declared) {
            // Field names are declared in any case. The unknown NOSUCH does not stop the open,
            // which still counts 40.
            t.setTBReadFields({QStringLiteral("szkknj"), QStringLiteral("SYOZOK"), QStringLiteral("NOSUCH")});
        }
        // The order by name needs a sort: the walk is not run anew for a new field.
        ASSERT_EQ(t.DAO_TableOpen({}, QStringLiteral("SZKKNJ")), 40);
        QStringList codes;
        while (t.DAO_RecRead(2) == dao::Ok) {
            codes << t.TBRec(QStringLiteral("SYOZOK")).toText();
        }
        EXPECT_EQ(codes, expected) << declared;
        // With the fields declared, no record is fetched by rowid. Without them SYOZOK is first
        // read during the walk, so at least 30 of the 40 records are fetched by rowid.
        if (declared) {
            EXPECT_EQ(byRowid, 0);
        } else {
            EXPECT_GE(byRowid, 30);
        }
        // The trace is removed before byRowid goes out of scope.
        sqlite3_trace_v2(session.DBDatabase()->raw(), 0, nullptr, nullptr);
    }
}

// A store that fails because the disk is full says so in words in the status
// message, naming the table written; the next write forgets the cause.
TEST_F(DbAccessTest, AFullDiskIsNamedInTheStatusMessage)
{
    auto t = table(QStringLiteral("SKSYOZK"));
    ASSERT_GE(t->DAO_TableOpen({}, {}), 0);
    // The page limit stands in for a disk with no room left.
    ASSERT_EQ(sqlite3_exec(db.DBDatabase()->raw(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    int status = dao::Ok;
    // Records with 200-character names are added until an update fails, with at most 5000 tries.
    // The loop stops at the first status other than Ok.
    for (int i = 0; i < 5000 && status == dao::Ok; ++i) {
        ASSERT_EQ(t->DAO_AddNew(), dao::Ok);
        t->setTBRec(QStringLiteral("SYOZOK"), DbValue::text(QStringLiteral("E%1").arg(i)));
        t->setTBRec(QStringLiteral("SZKKNJ"), DbValue::text(QString(200, u'校')));
        status = t->DAO_Update();
    }
    ASSERT_EQ(status, dao::UpdateFailed);
    // With no names set, the message names the table that was written, SKSYOZK. It adds the
    // disk-space line and ends with the status, -12.
    const auto message = daoStatusMessage(status, DaoTolerance::Strict, DaoNames{});
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text,
              QStringLiteral("テーブルSKSYOZKのレコード更新が出来ません。\r\nディスクの空き容量が足りません。"
                             "\r\n\r\nErr Status = -12"));
    // A name the program set stays the one named.
    EXPECT_TRUE(
        daoStatusMessage(status, DaoTolerance::Strict, DaoNames{"VEK.DAT", "SKKANRI", "VEK930"})
            ->text.startsWith(QStringLiteral("テーブルSKKANRIのレコード更新が出来ません。\r\nディスクの空き容量")));

    // The page limit is raised again, and a successful add clears the recorded cause. The message
    // for -12 then no longer has the disk wording.
    ASSERT_EQ(sqlite3_exec(db.DBDatabase()->raw(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr),
              SQLITE_OK);
    addDepartment(*t, QStringLiteral("E9999"), QStringLiteral("九小"));
    EXPECT_FALSE(vek::db::lastDbFailure().diskFull());
    EXPECT_FALSE(daoStatusMessage(-12, DaoTolerance::Strict, DaoNames{})->text.contains(QStringLiteral("ディスク")));
}

// Fields by position give and take what the members by name do.
TEST_F(DbAccessTest, FieldsByPositionAreTheFieldsByName)
{
    auto t = departments();
    auto other = table(QStringLiteral("SKSYOZK"));
    // The name position is -1 on an unopened object, as with every field before an open.
    EXPECT_EQ(other->fieldIndex(QStringLiteral("SZKKNJ")), -1) << "not open";
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 3);
    const int name = t->fieldIndex(QStringLiteral("szkknj"));
    ASSERT_GE(name, 0);
    EXPECT_EQ(t->fieldIndex(QStringLiteral("SZKKNJ")), name);
    EXPECT_EQ(t->fieldIndex(QStringLiteral("NOSUCH")), -1);
    EXPECT_EQ(t->TBRec(name), t->TBRec(QStringLiteral("SZKKNJ")));
    // Right after the open the current record is the first in insertion order, E4003.
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("三小"));
    EXPECT_TRUE(t->TBRec(-1).isNull());
    EXPECT_TRUE(t->TBRec(10000).isNull());

    ASSERT_EQ(t->DAO_Edit(), dao::Ok);
    // A value set by position is what TBRec by name returns during the edit, and it is stored by
    // the update.
    ASSERT_EQ(t->setTBRec(name, DbValue::text("第三小")), dao::Ok);
    EXPECT_EQ(t->TBRec(QStringLiteral("SZKKNJ")).toText(), QStringLiteral("第三小"))
        << "the value set, before the update";
    ASSERT_EQ(t->DAO_Update(), dao::Ok);
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("第三小"));

    // An unknown position refuses the update as an unknown name does.
    ASSERT_EQ(t->DAO_Edit(), dao::Ok);
    ASSERT_EQ(t->setTBRec(name, DbValue::text("三小")), dao::Ok);
    // Position -1 is refused with MissingArgument, and the update then fails. The name set just
    // before it is dropped, so the stored name stays the one from the previous update.
    EXPECT_EQ(t->setTBRec(-1, DbValue::text("x")), dao::MissingArgument);
    EXPECT_EQ(t->DAO_Update(), dao::UpdateFailed);
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("第三小"));
}

// The key find: the first match of the selection in its order, a null key
// matched with IS, on an index; the found record is edited in place, and a
// following read goes on after it.
TEST_F(DbAccessTest, KeyFindFindsEditsAndReadingGoesOnAfterIt)
{
    auto t = departments(); // E4003, E4001, E4002
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 3);
    const QString byCode = QStringLiteral("SYOZOK = ?");
    const int name = t->fieldIndex(QStringLiteral("SZKKNJ"));
    // KeyFind matches the code without regard to case. In insertion order E4003, E4001, E4002 the
    // found E4001 is followed by E4002 only.
    ASSERT_EQ(t->DAO_KeyFind(byCode, {DbValue::text("e4001")}), dao::Ok) << "case-blind as the field";
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("一小"));
    EXPECT_EQ(readRest(*t), QStringList{QStringLiteral("E4002")});
    EXPECT_EQ(t->DAO_KeyFind(byCode, {DbValue::text("E4009")}), dao::NotFound);
    // A quoted literal is refused with SqlFailed, as in the other finds.
    EXPECT_EQ(t->DAO_KeyFind(QStringLiteral("SYOZOK = 'E4001'")), dao::SqlFailed);

    // A found record can be edited in place, and a second KeyFind reads back the stored change.
    ASSERT_EQ(t->DAO_KeyFind(byCode, {DbValue::text("E4003")}), dao::Ok);
    ASSERT_EQ(t->DAO_Edit(), dao::Ok);
    ASSERT_EQ(t->setTBRec(name, DbValue::text("第三小")), dao::Ok);
    ASSERT_EQ(t->DAO_Update(), dao::Ok);
    ASSERT_EQ(t->DAO_KeyFind(byCode, {DbValue::text("E4003")}), dao::Ok);
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("第三小"));

    // A found record another object deleted since is no longer there to edit.
    auto other = table(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(other->DAO_TableOpen(byCode, {}, {DbValue::text("E4003")}), 1);
    ASSERT_EQ(other->DAO_Delete(), dao::Ok);
    // The record found by t was deleted through other, so there is no current record left to edit.
    EXPECT_EQ(t->DAO_Edit(), dao::NotInitialised);

    // A selection's order: the first match in that order.
    auto sorted = table(QStringLiteral("SKSYOZK"));
    ASSERT_EQ(sorted->DAO_TableOpen({}, QStringLiteral("SYOZOK DESC")), 2);
    // Only E4001 and E4002 remain. In DESC order E4002 comes first, so it is the first match of
    // ">= E4001".
    ASSERT_EQ(sorted->DAO_KeyFind(QStringLiteral("SYOZOK >= ?"), {DbValue::text("E4001")}), dao::Ok);
    EXPECT_EQ(sorted->TBRec(QStringLiteral("SYOZOK")).toText(), QStringLiteral("E4002"));

    // Payment keys with a null one, matched by IS through the key index.
    auto pay = table(QStringLiteral("SKSYKEI"));
    ASSERT_EQ(pay->DAO_TableOpen({}, {}), 0);
    // KYUSEQ is never set on this record, so it stays null.
    ASSERT_EQ(pay->DAO_AddNew(), dao::Ok);
    ASSERT_EQ(pay->setTBRec(QStringLiteral("SYOKCD"), DbValue::integer(1234567)), dao::Ok);
    ASSERT_EQ(pay->setTBRec(QStringLiteral("KYUSYU"), DbValue::integer(1)), dao::Ok);
    ASSERT_EQ(pay->setTBRec(QStringLiteral("SKYUYM"), DbValue::integer(202604)), dao::Ok);
    ASSERT_EQ(pay->setTBRec(QStringLiteral("SYOZOK"), DbValue::text("E4001")), dao::Ok);
    ASSERT_EQ(pay->DAO_Update(), dao::Ok);
    const QString key = QStringLiteral("SYOKCD IS ? AND KYUSYU IS ? AND SKYUYM IS ? AND KYUSEQ IS ? AND SYOZOK = ?");
    const auto keyOf = [](const DbValue& seq) {
        return DbParams{DbValue::integer(1234567), DbValue::integer(1), DbValue::integer(202604), seq,
                        DbValue::text("E4001")};
    };
    QStringList statements;
    sqlite3_trace_v2(
        db.DBDatabase()->raw(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* stmt, void*) {
            static_cast<QStringList*>(context)->append(
                QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))));
            return 0;
        },
        &statements);
    // With IS, the value 0 does not match the null KYUSEQ, but a null value does. Both finds run
    // the same SQL text with different bound values.
    EXPECT_EQ(pay->DAO_KeyFind(key, keyOf(DbValue::integer(0))), dao::NotFound);
    EXPECT_EQ(pay->DAO_KeyFind(key, keyOf(DbValue())), dao::Ok);
    sqlite3_trace_v2(db.DBDatabase()->raw(), 0, nullptr, nullptr);
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0], statements[1]) << "one statement for every value";
    sqlite3_stmt* plan = nullptr;
    // The plan of the traced key statement must be an index SEARCH with no SCAN, even though the
    // key compares with IS.
    ASSERT_EQ(sqlite3_prepare_v2(db.DBDatabase()->raw(), ("EXPLAIN QUERY PLAN " + statements[0]).toUtf8().constData(),
                                 -1, &plan, nullptr),
              SQLITE_OK);
    QString detail;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        detail += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))) + u'\n';
    }
    sqlite3_finalize(plan);
    EXPECT_TRUE(detail.contains(QLatin1String("SEARCH")) && detail.contains(QLatin1String("INDEX")))
        << detail.toStdString();
    EXPECT_FALSE(detail.contains(QLatin1String("SCAN"))) << detail.toStdString();
}

// Inside a transaction no other program can commit, so the look for their
// changes is made once, when it begins: a change committed just before is seen.
TEST_F(DbAccessTest, AChangeCommittedBeforeATransactionIsSeenInsideIt)
{
    auto t = departments();
    ASSERT_EQ(t->DAO_TableOpen({}, {}), 3);
    const int name = t->fieldIndex(QStringLiteral("SZKKNJ"));
    ASSERT_EQ(t->DAO_KeyFind(QStringLiteral("SYOZOK = ?"), {DbValue::text("E4001")}), dao::Ok);
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("一小"));
    // The name of E4001 is changed from outside while t still holds the old one as current.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                   QStringLiteral("UPDATE SKSYOZK SET SZKKNJ = '第一小' WHERE SYOZOK = 'E4001'")));
    ASSERT_EQ(t->DAO_BeginTrans(), dao::Ok);
    ASSERT_EQ(t->DAO_Edit(), dao::Ok);
    // DAO_Edit inside the transaction shows the value committed from outside just before the
    // begin.
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("第一小"));
    ASSERT_EQ(t->setTBRec(name, DbValue::text("一小")), dao::Ok);
    ASSERT_EQ(t->DAO_Update(), dao::Ok);
    // The rollback undoes the change made inside the transaction. A new find then shows the value
    // committed from outside, not the one this test set back.
    ASSERT_EQ(t->DAO_RollbackTrans(), dao::Ok);
    ASSERT_EQ(t->DAO_KeyFind(QStringLiteral("SYOZOK = ?"), {DbValue::text("E4001")}), dao::Ok);
    EXPECT_EQ(t->TBRec(name).toText(), QStringLiteral("第一小"));
}
