#include "upgrade_messages.h"

#include "upgrade_database.h"

namespace vek::menu {
namespace {

// The file a message is about, on a line of its own: "( path )".
QString pathLine(const QString& path)
{
    return QString::fromUtf16(kCrLf) + QStringLiteral("( ") + path + QStringLiteral(" )");
}

} // namespace

QString upgradeTitle()
{
    return QStringLiteral("ノルヴァメニュー");
}

Message upgradeMessage(const QString& text, MsgIcon icon)
{
    return Message{text, upgradeTitle(), icon, MsgButtons::Ok};
}

Message upgradeErrorMessage(const UpgradeError& error)
{
    return upgradeMessage(error.text(), MsgIcon::Critical);
}

Message upgradeEndMessage()
{
    return upgradeMessage(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ の ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ が終了しました。"), MsgIcon::Information);
}

Message upgradeInUseMessage()
{
    return upgradeMessage(twoPartText(QStringLiteral("データベースは他のプログラムで使用中です。"),
                                      QStringLiteral("バージョンアップの確認は次回の起動時に行います。")),
                          MsgIcon::Exclamation);
}

Message upgradeMissingFileMessage(const QString& path)
{
    return upgradeMessage(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽが存在しません。") + pathLine(path), MsgIcon::Critical);
}

Message upgradeForeignFileMessage(const QString& path)
{
    return upgradeMessage(twoPartText(QStringLiteral("このシステムのデータベースではありません。") + pathLine(path),
                                      QStringLiteral("このファイルのバージョンアップは行いません。")),
                          MsgIcon::Critical);
}

} // namespace vek::menu
