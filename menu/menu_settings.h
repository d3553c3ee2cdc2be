#pragma once

// The settings of the menu program: read once at start from VEK.INI, VEKENV.INI
// and Version.INI, and held for the life of the process. Only the menu reads or
// writes these keys; the other programs hand the bare INI names to the database
// component, which reads [DB] PATH and NAME itself.

#include "ini_file.h"
#include "message.h"

#include <QString>

namespace vek::menu {

inline const QString kVekIni = QStringLiteral("VEK.INI");
inline const QString kVekEnvIni = QStringLiteral("VEKENV.INI");
inline const QString kVersionIni = QStringLiteral("Version.INI");
inline const QString kMainDbName = QStringLiteral("VEK.DAT");
inline const QString kEnvDbName = QStringLiteral("VEKENV.DAT");
inline const QString kDefaultVersion = QStringLiteral("3.00");

struct MenuSettings {
    QString version = kDefaultVersion;       // [SYSTEM] Version; Version.INI wins
    QString storedPass;                      // [SYSTEM] PASS as read (a hash or the legacy form); empty: none set
    bool developer = false;                  // [DB] Kaihatu, on when "YES" in any letter case
    QString dbFolder = QStringLiteral("/");  // [DB] PATH of VEK.INI, always ending in "/"
    QString dbName;                          // [DB] NAME of VEK.INI
    QString envFolder = QStringLiteral("/"); // [DB] PATH of VEKENV.INI, always ending in "/"
    QString envName;                         // [DB] NAME of VEKENV.INI
    bool showDataPath = false;               // [DB] DISP, on when exactly "1"
    int osVersion = 0;                       // operating-system generation code, set by the entry routine
    unsigned int titleColor = 0xFF000000u;   // ARGB of the title picture; background of backdrop and launcher
};

// The one instance of the running menu program.
MenuSettings& menuSettings();

// Reads every key into menuSettings(). When Version.INI in the program folder
// holds a version other than VEK.INI's, that version is taken and written back
// to VEK.INI.
void gnsIniRead();

enum class IniDbWriteMode { AtStart = 0, UserSwitch = 1 };

// Points both INI files at a data folder (empty: the program folder) with the
// fixed database names. AtStart does nothing while the developer switch is on.
// The settings in memory are not changed. Returns the first failing write; when
// VEKENV.INI cannot be written after VEK.INI was, VEK.INI gets its old entries
// back so that the two files never name different folders.
IniFile::WriteError gnsIniDbWrite(const QString& folder, IniDbWriteMode mode);

// Full path of an INI file of the settings folder.
QString settingsIniPath(const QString& bareName);

// Writes one key of an INI file of the settings folder, creating the folder
// (mode 0700) when it is missing.
IniFile::WriteError writeSetting(const QString& bareName, const QString& section, const QString& key,
                                 const QString& value);

// The user's text for a failed settings write (shown by the windows under their own title).
QString iniWriteErrorText(IniFile::WriteError error);

// A folder text as the settings hold it: with a trailing "/" (an empty text becomes "/").
QString folderWithSlash(const QString& folder);

// True when the folder holds a file of that name (compared without regard to
// ASCII case). An empty name is never found.
bool databaseFileFound(const QString& folder, const QString& name);

// The data path as the title screen shows it: main database folder and file name.
QString dataPathText(const MenuSettings& settings);

} // namespace vek::menu
