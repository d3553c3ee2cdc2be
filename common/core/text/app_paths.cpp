/*
 * Finds the folders and files the system uses: the program folder (which can be overridden), the
 * settings folder from the environment, the deployment INI and a per-user lock folder. The lock
 * folder's owner and mode are checked through an open descriptor. An empty result stands for a
 * folder that cannot be used.
 */
#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek::paths {
namespace {

// Set only by setProgramDir; while it is empty the executable's folder is used.
QString g_programDir;

// mkpath also makes missing parents with default modes, and succeeds when the folder already
// exists. Only the last folder is set to 0700, and a failing chmod reports failure even though the
// folder stays.
bool makePrivateDir(const QString& dir)
{
    if (!QDir().mkpath(dir)) {
        return false;
    }
    return ::chmod(QFile::encodeName(dir).constData(), 0700) == 0;
}

} // namespace

QString programDir()
{
    if (!g_programDir.isEmpty()) {
        return g_programDir;
    }
    // Without an application object, the current working folder stands in.
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return QDir::currentPath();
}

void setProgramDir(const QString& dir)
{
    g_programDir = dir;
}

QString settingsDir()
{
    const QString fromEnv = qEnvironmentVariable("VEK_INI_DIR");
    if (!fromEnv.isEmpty()) {
        return fromEnv;
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/vek");
}

QString ensureSettingsDir()
{
    const QString dir = settingsDir();
    // An existing folder is returned as it is, with its mode left untouched.
    if (QFileInfo(dir).isDir()) {
        return dir;
    }
    return makePrivateDir(dir) ? dir : QString();
}

QString settingsIni(const QString& bareName)
{
    const QString dir = settingsDir();
    // A missing file still gets a path under the exact bare name, so a caller can create it.
    const QString found = findCaseBlind(dir, bareName);
    return found.isEmpty() ? dir + u'/' + bareName : found;
}

QString deployIni()
{
    const QString fromEnv = qEnvironmentVariable("VEK_DEPLOY_INI");
    return fromEnv.isEmpty() ? QStringLiteral("/etc/vek/deploy.ini") : fromEnv;
}

QString lockDir()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString dir = base.isEmpty() ? QStringLiteral("/tmp/vek-%1").arg(::getuid()) : base + QStringLiteral("/vek");
    const QByteArray path = QFile::encodeName(dir);
    // Parents are made first, so that the mkdir below creates only the last folder, with mode
    // 0700.
    QDir().mkpath(QFileInfo(dir).path());
    ::mkdir(path.constData(), 0700); // an existing one is checked below
    // A folder that another user made (or a link in its place) could hold our
    // locks and keep every program from starting: use none rather than that one.
    // It is checked through the descriptor that changes its mode, so the mode of
    // nothing else is ever changed.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    // Group or other bits are cleared through the same descriptor. A folder owned by someone else
    // is never changed and is refused.
    const bool isPrivate = ours && ((st.st_mode & 0077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return isPrivate ? dir : QString();
}

QString findCaseBlind(const QString& dir, const QString& name)
{
    if (name.isEmpty()) {
        return {};
    }
    const QString exact = QDir(dir).filePath(name);
    if (QFileInfo::exists(exact)) {
        return exact;
    }
    // Hidden and system entries are listed too, so a name starting with a dot can also match.
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return QDir(dir).filePath(entry);
        }
    }
    return {};
}

QString withSlash(const QString& dir)
{
    if (dir.isEmpty() || dir.endsWith(u'/')) {
        return dir;
    }
    return dir + u'/';
}

} // namespace vek::paths
