#include "menu_settings.h"

#include "app_paths.h"

#include <QFileInfo>

namespace vek::menu {
namespace {

const QString kSystem = QStringLiteral("SYSTEM");
const QString kDb = QStringLiteral("DB");

// A key's value; a missing or empty key gives the default.
QString readKey(const QString& iniPath, const QString& section, const QString& key, const QString& fallback = {})
{
    const QString value = IniFile::read(iniPath, section, key).value_or(QString());
    return value.isEmpty() ? fallback : value;
}

} // namespace

MenuSettings& menuSettings()
{
    static MenuSettings instance;
    return instance;
}

QString settingsIniPath(const QString& bareName)
{
    return paths::settingsIni(bareName);
}

IniFile::WriteError writeSetting(const QString& bareName, const QString& section, const QString& key,
                                 const QString& value)
{
    if (paths::ensureSettingsDir().isEmpty()) {
        return IniFile::WriteError::CannotWrite;
    }
    return IniFile::write(settingsIniPath(bareName), section, key, value);
}

QString iniWriteErrorText(IniFile::WriteError error)
{
    switch (error) {
    case IniFile::WriteError::BadValue:
        return QStringLiteral("設定に使用できない文字（改行など）が含まれているため、設定ファイルに書き込めません。");
    case IniFile::WriteError::CannotWrite:
        return QStringLiteral("設定ファイルに書き込めませんでした。") + QString::fromUtf16(kCrLf)
            + paths::settingsDir();
    case IniFile::WriteError::None:
        break;
    }
    return {};
}

QString folderWithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool databaseFileFound(const QString& folder, const QString& name)
{
    const QString found = paths::findCaseBlind(folder, name);
    return !found.isEmpty() && QFileInfo(found).isFile();
}

QString dataPathText(const MenuSettings& settings)
{
    return settings.dbFolder + settings.dbName;
}

void gnsIniRead()
{
    MenuSettings& s = menuSettings();
    const QString vekIni = settingsIniPath(kVekIni);
    const QString envIni = settingsIniPath(kVekEnvIni);

    s.version = readKey(vekIni, kSystem, QStringLiteral("Version"), kDefaultVersion);
    const QString versionIni = paths::findCaseBlind(paths::programDir(), kVersionIni);
    if (!versionIni.isEmpty()) {
        const QString installed = readKey(versionIni, kSystem, QStringLiteral("Version"), s.version);
        if (installed != s.version) {
            s.version = installed;
            // A failed write only means the next start takes Version.INI again.
            writeSetting(kVekIni, kSystem, QStringLiteral("Version"), installed);
        }
    }

    s.storedPass = readKey(vekIni, kSystem, QStringLiteral("PASS"));
    s.developer = readKey(vekIni, kDb, QStringLiteral("Kaihatu"), QStringLiteral("No")).toUpper() == u"YES";
    s.dbFolder = folderWithSlash(readKey(vekIni, kDb, QStringLiteral("PATH")));
    s.dbName = readKey(vekIni, kDb, QStringLiteral("NAME"));
    s.showDataPath = readKey(vekIni, kDb, QStringLiteral("DISP")) == u"1";
    s.envFolder = folderWithSlash(readKey(envIni, kDb, QStringLiteral("PATH")));
    s.envName = readKey(envIni, kDb, QStringLiteral("NAME"));
}

IniFile::WriteError gnsIniDbWrite(const QString& folder, IniDbWriteMode mode)
{
    using Err = IniFile::WriteError;
    if (mode == IniDbWriteMode::AtStart && menuSettings().developer) {
        return Err::None;
    }
    const QString target = folderWithSlash(folder.isEmpty() ? paths::programDir() : folder);
    const QString vekIni = settingsIniPath(kVekIni);
    const auto oldPath = IniFile::read(vekIni, kDb, QStringLiteral("PATH"));
    const auto oldName = IniFile::read(vekIni, kDb, QStringLiteral("NAME"));

    const auto writePair = [&](const QString& ini, const QString& name) {
        Err e = writeSetting(ini, kDb, QStringLiteral("Path"), target);
        return e == Err::None ? writeSetting(ini, kDb, QStringLiteral("Name"), name) : e;
    };
    Err err = writePair(kVekIni, kMainDbName);
    if (err == Err::None) {
        err = writePair(kVekEnvIni, kEnvDbName);
    }
    // A refused value is refused before anything is written; any other failure may
    // come after VEK.INI was changed, so it gets its old entries back.
    if (err == Err::CannotWrite) {
        writeSetting(kVekIni, kDb, QStringLiteral("Path"), oldPath.value_or(QString()));
        writeSetting(kVekIni, kDb, QStringLiteral("Name"), oldName.value_or(QString()));
    }
    return err;
}

} // namespace vek::menu
