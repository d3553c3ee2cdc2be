/*
 * Answers the administrator and operating-system questions, and builds the local data folder, the
 * help address and the warning text. gnfIsAdmin and gnfOsVersion pass platform facts to adminCode
 * and osVersionCode, which hold the code rules apart from the platform calls. The warning text
 * takes the address that helpPageAddress reads from the deployment settings.
 */
#include "system_checks.h"

#include "app_paths.h"
#include "ini_file.h"
#include "message.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace vek {

std::int16_t adminCode(int adminTestAnswer)
{
    return adminTestAnswer == 1 ? 1 : 0;
}

std::int16_t gnfIsAdmin()
{
    return adminCode(::geteuid() == 0 ? 1 : 0);
}

std::int16_t osVersionCode(bool queryOk, std::uint32_t platformId, std::uint32_t major, std::uint32_t minor)
{
    constexpr std::uint32_t kNtFamily = 2;
    if (!queryOk || platformId != kNtFamily || major != 6) {
        return 0;
    }
    if (minor == 0) {
        return 1;
    }
    // Example: a successful query with platform 2, major 6 and minor 2 or 9 gives 3; minor 1 gives
    // 2; major 10 gives 0.
    return minor == 1 ? 2 : 3;
}

std::int16_t gnfOsVersion()
{
    // No Windows version to ask for here: the "other system" answer.
    return osVersionCode(false, 0, 0, 0);
}

QString gnfLocalAppData()
{
    QString dir = qEnvironmentVariable("XDG_DATA_HOME");
    if (dir.isEmpty() || QDir::isRelativePath(dir)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || QDir::isRelativePath(home)) {
            return {};
        }
        dir = home + QStringLiteral("/.local/share");
    }
    dir = QDir::cleanPath(dir);
    // mkpath also succeeds for a folder that already exists, so an existing data folder is
    // returned as it is.
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
        return {};
    }
    return dir;
}

QString helpPageAddress()
{
    const QString host = IniFile::read(paths::deployIni(), QStringLiteral("HELP"), QStringLiteral("HOST"), QString());
    if (host.isEmpty()) {
        return {};
    }
    return QStringLiteral("http://") + host + QStringLiteral("/web/kersio.html");
}

QString adminWarningText(const QString& helpAddress)
{
    return QStringList{
        QStringLiteral("Windows Vista 以降の Windows OS では、｢管理者として実行｣する"),
        QStringLiteral("必要があります。設定を変更して再度実行してください。設定方法"),
        QStringLiteral("など詳しくは、ケルシオPLUS のホームページをご覧ください。"),
        helpAddress,
    }
        .join(QString::fromUtf16(kCrLf));
}

} // namespace vek
