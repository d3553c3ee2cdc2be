#include "db_compact.h"

#include "upgrade_database.h"

#include <QFileInfo>

namespace vek::menu {

bool gnfDbCompact(const QString& path, const UpgradeAsk& ask)
{
    if (!QFileInfo(path).isFile()) {
        ask(upgradeMissingFileMessage(path));
        return false;
    }
    UpgradeDatabase db;
    UpgradeResult error = db.open(path);
    if (!error) {
        error = db.exec(QStringLiteral("VACUUM"));
    }
    if (error) {
        ask(upgradeErrorMessage(*error));
        return false;
    }
    return true;
}

QString gnfFileName(const QString& path, int flag)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) {
        return {};
    }
    QString name = path.mid(slash + 1);
    if (flag == -1) {
        const qsizetype dot = name.indexOf(u'.');
        if (dot >= 0) {
            name.truncate(dot);
        }
    }
    return name;
}

} // namespace vek::menu
