// The start check of the programs that store: a database this user cannot
// store into is said in words. Read-only here means without any write bit, so
// the cases hold whatever rights the test runs with.

#include "db_store_check.h"

#include "db_file_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace vek;

namespace {

// Applies a mode and fails the test if chmod fails. A failed ASSERT here returns only from this
// helper, so the case that called it still goes on to run the check.
void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

} // namespace

TEST(DbStoreCheck, ReadOnlyFileFolderAndLockFileAreNamed)
{
    // Each case has a setup that runs once the folder and database exist, the problem the check
    // must report, and a picker that names the path the report must point to.
    struct Case {
        const char* what;
        std::function<void(const QString& folder, const QString& db)> make;
        DbStoreProblem problem;
        // This is a plain function pointer, so the three capture-less lambdas below convert to it.
        QString (*concerned)(const QString& folder, const QString& db);
    };
    const auto dbFile = [](const QString&, const QString& db) { return db; };
    const auto folderOf = [](const QString& folder, const QString&) { return folder; };
    const auto lockOf = [](const QString&, const QString& db) { return DbFileLock::lockPathFor(db); };
    const Case cases[] = {
        {"writable, no lock file yet", [](const QString&, const QString&) {}, DbStoreProblem::None, dbFile},
        {"writable with its lock file",
         [](const QString&, const QString& db) {
             QFile lock(DbFileLock::lockPathFor(db));
             ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
         },
         DbStoreProblem::None, dbFile},
        {"read-only file", [](const QString&, const QString& db) { setMode(db, 0444); }, DbStoreProblem::FileReadOnly,
         dbFile},
        {"read-only folder", [](const QString& folder, const QString&) { setMode(folder, 0555); },
         DbStoreProblem::FolderReadOnly, folderOf},
        {"lock file is a link",
         [](const QString& folder, const QString& db) {
             // The target is never created, so the link dangles. It must still be reported as not
             // a regular file.
             ASSERT_TRUE(QFile::link(folder + "/elsewhere", DbFileLock::lockPathFor(db)));
         },
         DbStoreProblem::LockFileNotRegular, lockOf},
        {"lock file is a folder",
         [](const QString&, const QString& db) { ASSERT_TRUE(QDir().mkdir(DbFileLock::lockPathFor(db))); },
         DbStoreProblem::LockFileNotRegular, lockOf},
        {"read-only lock file",
         [](const QString&, const QString& db) {
             QFile lock(DbFileLock::lockPathFor(db));
             ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
             lock.close();
             // After close() the QFile still knows its name, so the mode is set on the lock file
             // just written.
             setMode(lock.fileName(), 0444);
         },
         DbStoreProblem::LockFileReadOnly, lockOf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new temporary folder, so a mode or lock file made by one case cannot
        // affect the next.
        QTemporaryDir tmp;
        const QString folder = tmp.filePath("data");
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString db = folder + "/VEK.DAT";
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        c.make(folder, db);
        const DbStoreCheck check = checkDatabaseStorable(db);
        // The folder's write bit is restored before the expectations, so a failed EXPECT still
        // lets QTemporaryDir delete its contents. A read-only database file in a writable folder
        // can still be removed.
        setMode(folder, 0755); // so the folder can be removed
        EXPECT_EQ(check.problem, c.problem);
        if (c.problem != DbStoreProblem::None) {
            EXPECT_EQ(check.path, c.concerned(folder, db));
            // Every problem message shows the concerned path inside "( " and " )" and ends with a
            // blank line and the abort line.
            EXPECT_TRUE(check.text().contains(QStringLiteral("( ") + check.path + QStringLiteral(" )")));
            EXPECT_TRUE(check.text().endsWith(QStringLiteral("\r\n\r\n処理を中止します。")));
        }
    }
}

TEST(DbStoreCheck, TheMessageSaysItInWords)
{
    // The check is built by hand, so the message wording is tested without touching the disk.
    const DbStoreCheck check{DbStoreProblem::FileReadOnly, QStringLiteral("/data/VEK.DAT")};
    const auto message = databaseStoreMessage(check, QStringLiteral("給与支払データ入力"));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text,
              QStringLiteral("データベースファイルが読み取り専用のため、データを更新できません。\r\n"
                             "( /data/VEK.DAT )\r\n\r\n処理を中止します。"));
    EXPECT_EQ(message->icon, MsgIcon::Critical);
    EXPECT_EQ(message->title, QStringLiteral("給与支払データ入力"));
    // A default-made check yields no message at all, so there is nothing to show.
    EXPECT_FALSE(databaseStoreMessage(DbStoreCheck{}, QStringLiteral("x")).has_value());
    // A file that does not exist is left to the open to report.
    EXPECT_TRUE(checkDatabaseStorable(QStringLiteral("/no/such/folder/VEK.DAT")).ok());
}
