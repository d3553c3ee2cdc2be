/*
 * Finds the first reason this user could not store into a database. It checks the file, then its
 * folder, then the lock file beside it, and stops at the first problem found. The INI variant
 * first finds the database through clsDbAccess and a case-blind file search. A problem becomes a
 * critical message that carries its path.
 */
#include "db_store_check.h"

#include "app_paths.h"
#include "dao_status.h"
#include "db_access.h"
#include "db_file_lock.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace vek {
namespace {

// Read-only: no write permission bit at all, or this process may not write it
// (permissions, a read-only file system).
bool readOnly(const QByteArray& path, const struct stat& st, int how)
{
    // Either test alone marks it read-only: a file with no write bit is refused even where
    // access() would allow the write, as for a privileged process.
    return (st.st_mode & 0222) == 0 || ::access(path.constData(), how) != 0;
}

} // namespace

QString DbStoreCheck::text() const
{
    QString reason;
    switch (problem) {
    case DbStoreProblem::None:
        return {};
    case DbStoreProblem::FileReadOnly:
        reason = QStringLiteral("データベースファイルが読み取り専用のため、データを更新できません。");
        break;
    case DbStoreProblem::FolderReadOnly:
        reason = QStringLiteral("データベースのあるフォルダに書き込めないため、データを更新できません。");
        break;
    case DbStoreProblem::LockFileNotRegular:
        reason = QStringLiteral("データベースのロックファイルが通常のファイルではないため、データベースを開けません。");
        break;
    case DbStoreProblem::LockFileReadOnly:
        reason = QStringLiteral("データベースのロックファイルに書き込めないため、データを更新できません。");
        break;
    }
    return twoPartText(reason + QString::fromUtf16(kCrLf) + QStringLiteral("( ") + path + QStringLiteral(" )"),
                       QStringLiteral("処理を中止します。"));
}

DbStoreCheck checkDatabaseStorable(const QString& databaseFile)
{
    const QFileInfo info(databaseFile);
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    struct stat st {};
    if (::stat(file.constData(), &st) != 0) {
        return {}; // missing: the open says so
    }
    if (readOnly(file, st, W_OK)) {
        return {DbStoreProblem::FileReadOnly, info.absoluteFilePath()};
    }
    const QString folder = info.absolutePath();
    const QByteArray dir = QFile::encodeName(folder);
    // The folder needs write and search rights for the journal made beside the file; a folder that
    // cannot be examined is not reported here.
    if (::stat(dir.constData(), &st) == 0 && readOnly(dir, st, W_OK | X_OK)) {
        return {DbStoreProblem::FolderReadOnly, folder};
    }
    const QString lockPath = DbFileLock::lockPathFor(info.absoluteFilePath());
    const QByteArray lock = QFile::encodeName(lockPath);
    // lstat, not stat, so a symbolic link standing in for the lock file is seen as a link, as
    // DbFileLock's O_NOFOLLOW open would refuse it; a missing lock file passes.
    if (::lstat(lock.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            return {DbStoreProblem::LockFileNotRegular, lockPath};
        }
        if (readOnly(lock, st, W_OK)) {
            return {DbStoreProblem::LockFileReadOnly, lockPath};
        }
    }
    return {};
}

DbStoreCheck checkDatabaseStorableByIni(const QString& iniName)
{
    clsDbAccess db;
    db.setDBIniNameString(iniName);
    // An INI that yields no path passes, as does a name not found in its folder below.
    if (db.DAO_GetDbPathName() != dao::Ok) {
        return {};
    }
    const QString file = paths::findCaseBlind(db.DBPathString(), db.DBNameString());
    return file.isEmpty() ? DbStoreCheck{} : checkDatabaseStorable(file);
}

std::optional<Message> databaseStoreMessage(const DbStoreCheck& check, const QString& title)
{
    if (check.ok()) {
        return std::nullopt;
    }
    return Message{check.text(), title, MsgIcon::Critical, MsgButtons::Ok};
}

} // namespace vek
