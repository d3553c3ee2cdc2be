#include "password_check.h"

#include "app_paths.h"
#include "ini_file.h"
#include "menu_settings.h"
#include "password_hash.h"

#include <algorithm>

namespace vek::menu {

QString masterPasswordHash()
{
    return IniFile::read(paths::deployIni(), QStringLiteral("SYSTEM"), QStringLiteral("MASTER"), QString());
}

AcceptedBy acceptPassword(const QString& typed, const QString& stored, const QString& masterHash)
{
    const QString lower = typed.toLower();
    if (stored.isEmpty() && lower.isEmpty()) {
        return AcceptedBy::NoPasswordSet;
    }
    if (isLegacyStoredForm(stored)) {
        QString backwards = lower;
        std::reverse(backwards.begin(), backwards.end());
        if (stored.toLower() == backwards) {
            return AcceptedBy::Legacy;
        }
    } else if (!stored.isEmpty() && matchesHash(lower, stored)) {
        return AcceptedBy::Stored;
    }
    if (!masterHash.isEmpty() && matchesHash(lower, masterHash)) {
        return AcceptedBy::Master;
    }
    return AcceptedBy::None;
}

LoginCheck::Outcome LoginCheck::check(const QString& typed)
{
    MenuSettings& settings = menuSettings();
    const AcceptedBy by = acceptPassword(typed, settings.storedPass, masterPasswordHash());
    if (by == AcceptedBy::None) {
        ++failures_;
        return failures_ > 2 ? Outcome::LockedOut : Outcome::Rejected;
    }
    if (by == AcceptedBy::Legacy) {
        // The login goes on even when the file cannot be written; the next
        // accepted login tries again.
        if (const auto hash = hashPassword(typed.toLower())) {
            if (writeSetting(kVekIni, QStringLiteral("SYSTEM"), QStringLiteral("PASS"), *hash)
                == IniFile::WriteError::None) {
                settings.storedPass = *hash;
            }
        }
    }
    return Outcome::Accepted;
}

Message LoginCheck::lockOutMessage()
{
    return Message{QStringLiteral("パスワードが不正です。") + QString::fromUtf16(kCrLf)
                       + QStringLiteral("使用出来ません。"),
                   QStringLiteral("エラーメッセージ"), MsgIcon::Critical, MsgButtons::Ok};
}

} // namespace vek::menu
