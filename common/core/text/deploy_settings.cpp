/*
 * Reads KENCD from the deployment settings file, trims it and accepts only a whole number from 0
 * to 32767; anything else gives nothing.
 */
#include "deploy_settings.h"

#include "app_paths.h"
#include "ini_file.h"

namespace vek {

std::optional<int> homePrefectureCode()
{
    const std::optional<QString> value =
        IniFile::read(paths::deployIni(), QStringLiteral("SYSTEM"), QStringLiteral("KENCD"));
    if (!value) {
        return std::nullopt;
    }
    bool ok = false;
    const int code = value->trimmed().toInt(&ok);
    if (!ok || code < 0 || code > 32767) {
        return std::nullopt;
    }
    return code;
}

} // namespace vek
