/*
 * Finds a database file through the [DB] PATH and NAME keys of an INI file in the settings folder,
 * and owns the one shared connection to it. Table objects get that same handle through DBDatabase
 * or DBWorkspace. Every step reports a dao status.
 */
#include "db_access.h"

#include "app_paths.h"
#include "dao_status.h"
#include "db_connection.h"
#include "ini_file.h"

#include <QFileInfo>

namespace vek {

clsDbAccess::clsDbAccess() = default;

clsDbAccess::~clsDbAccess()
{
    // The connection is closed, not just released, because table objects may still hold the shared
    // pointer.
    DAO_DBClose();
}

void clsDbAccess::setDBIniNameString(const QString& iniName)
{
    iniName_ = iniName;
}

QString clsDbAccess::DBIniNameString() const
{
    return iniName_;
}

int clsDbAccess::DAO_GetDbPathName()
{
    // Cleared first, so a failed lookup leaves no path or name from an earlier INI.
    path_.clear();
    name_.clear();
    // An empty INI name, or one holding "/", is refused, so only a file directly in the settings
    // folder is read.
    if (iniName_.isEmpty() || iniName_.contains(u'/')) {
        return dao::BadPathOrName;
    }
    const QString ini = paths::settingsIni(iniName_);
    const QString section = QStringLiteral("DB");
    const QString path = IniFile::read(ini, section, QStringLiteral("PATH"), QString());
    const QString name = IniFile::read(ini, section, QStringLiteral("NAME"), QString());
    // NAME must be a bare file name, while PATH may name any folder.
    if (path.isEmpty() || name.isEmpty() || name.contains(u'/')) {
        return dao::BadPathOrName;
    }
    path_ = path;
    name_ = name;
    return dao::Ok;
}

int clsDbAccess::DAO_DBOpen()
{
    if (isOpen()) {
        return dao::DbAlreadyOpen;
    }
    const int located = DAO_GetDbPathName();
    if (located != dao::Ok) {
        return located;
    }
    if (!QFileInfo(path_).isDir()) {
        return dao::PathMissing;
    }
    // NAME may differ in case from the file on disk; an empty result means no file matched.
    const QString file = paths::findCaseBlind(path_, name_);
    if (file.isEmpty()) {
        return dao::FileMissing;
    }
    // connection_ is filled only when the open succeeds.
    return DbConnection::open(file, &connection_);
}

int clsDbAccess::DAO_DBClose()
{
    // Table objects that still hold the connection see it closed from now on.
    if (connection_) {
        connection_->close();
        connection_.reset();
    }
    return dao::Ok;
}

bool clsDbAccess::isOpen() const
{
    return connection_ && connection_->isOpen();
}

DbHandle clsDbAccess::DBDatabase() const
{
    return connection_;
}

DbHandle clsDbAccess::DBWorkspace() const
{
    return connection_;
}

QString clsDbAccess::DBPathString() const
{
    return path_;
}

QString clsDbAccess::DBNameString() const
{
    return name_;
}

} // namespace vek
