#pragma once

#include <QString>

namespace vek {

// Where the system's files live on this platform.
namespace paths {

// The folder of the running executable: menu definition file, Version.INI,
// overlay forms, OVL.TMP. Tests may point it elsewhere with setProgramDir().
QString programDir();
void setProgramDir(const QString& dir);

// The settings folder that holds VEK.INI and VEKENV.INI: $VEK_INI_DIR, else
// $XDG_CONFIG_HOME/vek, else ~/.config/vek.
QString settingsDir();
// The folder, created with mode 0700 when missing; empty when it cannot be made.
QString ensureSettingsDir();
// Full path of an INI file of the settings folder, by bare name ("VEK.INI").
QString settingsIni(const QString& bareName);

// The read-only deployment settings file: $VEK_DEPLOY_INI, else /etc/vek/deploy.ini.
QString deployIni();

// The private folder of the single-instance locks: $XDG_RUNTIME_DIR/vek, else
// /tmp/vek-<uid>, created with mode 0700. Empty when that folder is not a private
// folder of this user.
QString lockDir();

// The entry of a folder whose name matches without regard to ASCII case (exact
// match preferred); the full path, or empty when there is none.
QString findCaseBlind(const QString& dir, const QString& name);

// A folder path with a trailing "/" ("" stays "").
QString withSlash(const QString& dir);

} // namespace paths
} // namespace vek
