#include "menu_app.h"

#include "admin_warning.h"
#include "db_upgrade.h"
#include "instance_lock.h"
#include "launcher_backdrop.h"
#include "launcher_reopen.h"
#include "launcher_window.h"
#include "menu_settings.h"
#include "message_seam.h"
#include "program_locale.h"
#include "qt_translation.h"
#include "system_checks.h"
#include "title_window.h"

#include "app_paths.h"

#include <QApplication>

namespace vek::menu {

bool databaseLocationMissing()
{
    const MenuSettings& s = menuSettings();
    return !databaseFileFound(s.dbFolder, s.dbName) || !databaseFileFound(s.envFolder, s.envName);
}

IniFile::WriteError checkDatabaseLocation()
{
    if (!databaseLocationMissing()) {
        return IniFile::WriteError::None;
    }
    return gnsIniDbWrite(QString(), IniDbWriteMode::AtStart);
}

MenuSession::MenuSession() = default;
MenuSession::MenuSession(MenuSession&&) noexcept = default;
MenuSession::~MenuSession() = default;

std::optional<MenuSession> startMenu(const QStringList& arguments)
{
    // A second menu ends at once, before anything is read or shown.
    if (acquireProcessLock(QStringLiteral("VEK")) == InstanceLockResult::HeldElsewhere) {
        return std::nullopt;
    }
    const std::optional<ReopenTarget> reopen = parseReopenArgument(arguments.join(u' '));

    gnsIniRead();
    MenuSettings& settings = menuSettings();
    settings.osVersion = gnfOsVersion();
    if ((settings.osVersion == 1 || settings.osVersion == 2) && gnfIsAdmin() == 0) {
        ui::gnsAdminWarning(kTitleCaption);
        return std::nullopt;
    }

    if (!runLogin()) {
        return std::nullopt;
    }

    MenuSession session;
    const QColor background = QColor::fromRgba(settings.titleColor);
    session.backdrop = std::make_unique<frmBack>(background);
    session.backdrop->showBehind();

    LauncherOptions options;
    options.programDir = paths::programDir();
    options.developerSwitch = settings.developer;
    options.background = background;
    options.upgradeCheck = [] { gnsVerUp(); };
    session.launcher = std::make_unique<frmMenu>(options, session.backdrop.get());
    frmMenu& launcher = *session.launcher;
    launcher.gnsMenuRead();
    if (reopen) {
        launcher.openAt(reopen->group - 1, reopen->item - 1);
    }

    const IniFile::WriteError written = checkDatabaseLocation();
    if (written != IniFile::WriteError::None) {
        // The children would not find their databases: say so, and go on.
        ui::showMessage(iniWriteErrorText(written), launcher.windowTitle(), MsgIcon::Exclamation);
    }

    gnsVerUp();

    launcher.showLauncher();
    return session;
}

int runMenu(int argc, char** argv)
{
    ui::useJapaneseSystemLocale(); // as in every program: before the application starts
    QApplication app(argc, argv);
    ui::keepPlainNumbers();
    ui::installQtTranslation(); // Japanese standard buttons, as in every program
    // The menu ends only through its own ways (F10, "/END", an "E" item, a fatal error).
    app.setQuitOnLastWindowClosed(false);
    const std::optional<MenuSession> session = startMenu(app.arguments().mid(1));
    if (!session) {
        return 0;
    }
    return app.exec();
}

} // namespace vek::menu
