#include "data_change_logic.h"

#include "menu_settings.h"

namespace vek::menu {
namespace {

Message failure(IniFile::WriteError error)
{
    return Message{iniWriteErrorText(error), kDataChangeCaption, MsgIcon::Critical, MsgButtons::Ok};
}

} // namespace

QString folderFromChosenPath(const QString& path)
{
    QString folder = path.trimmed();
    if (folder.toUpper().endsWith(QStringLiteral(".DAT"))) {
        // The chosen file's own folder: a folder whose name holds ".dat" must not
        // send the switch to its parent (and perhaps another data set there).
        const qsizetype slash = folder.lastIndexOf(u'/');
        if (slash >= 0) {
            folder.truncate(slash + 1);
        }
    }
    return folderWithSlash(folder);
}

Message displayOnlyQuestion()
{
    return Message{
        twoPartText(QStringLiteral("｢今回切替えるデータ｣のパス(アドレス)が入力されていません。"),
                    QStringLiteral("｢データのパスをタイトル画面に表示する｡｣ 区分だけ、設定を変更しますか？")),
        kDataChangeCaption, MsgIcon::Question, MsgButtons::YesNo};
}

std::optional<Message> missingDatabaseMessage(const QString& folder)
{
    const auto missing = [](const QString& text) {
        return Message{text, kDataChangeCaption, MsgIcon::Exclamation, MsgButtons::Ok};
    };
    if (!databaseFileFound(folder, kMainDbName)) {
        return missing(QStringLiteral("入力されたパスに｢VEK.DAT｣が見つかりません。"));
    }
    if (!databaseFileFound(folder, kEnvDbName)) {
        return missing(QStringLiteral("入力されたパスに｢VEKENV.DAT｣が見つかりません。"));
    }
    return std::nullopt;
}

std::optional<Message> applyDataChange(const QString& folder, bool showPath)
{
    MenuSettings& s = menuSettings();
    if (!folder.isEmpty()) {
        const IniFile::WriteError err = gnsIniDbWrite(folder, IniDbWriteMode::UserSwitch);
        if (err != IniFile::WriteError::None) {
            return failure(err);
        }
        s.dbFolder = s.envFolder = folderWithSlash(folder);
        // The INI files now name the fixed files; so must the memory, or the
        // location check after the login would undo the switch on a first start.
        s.dbName = kMainDbName;
        s.envName = kEnvDbName;
    }
    const IniFile::WriteError err = writeSetting(kVekIni, QStringLiteral("DB"), QStringLiteral("DISP"),
                                                 showPath ? QStringLiteral("1") : QStringLiteral("0"));
    if (err != IniFile::WriteError::None) {
        return failure(err);
    }
    s.showDataPath = showPath;
    return std::nullopt;
}

QString dataPathLineAfterChange()
{
    const MenuSettings& s = menuSettings();
    return s.showDataPath ? dataPathText(s) : QString();
}

} // namespace vek::menu
