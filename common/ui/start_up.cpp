#include "start_up.h"

#include "overlay_print_component.h"
#include "qt_translation.h"

#include <QFileInfo>

namespace vek::ui {

QStringList programArguments(const QCoreApplication& app)
{
    QStringList args = app.arguments();
    if (!args.isEmpty()) {
        args.removeFirst();
    }
    return args;
}

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

frmBack& showBackdrop(const QStringList& arguments, const QString& name)
{
    // Every program starts here: Qt's standard buttons and dialogs in Japanese
    // before anything is shown.
    installQtTranslation();
    installOverlayPrintComponent(); // reports print through the real component
    frmBack& back = backdrop();
    back.load(arguments, name);
    return back;
}

frmBack& showBackdrop()
{
    return showBackdrop(programArguments(*QCoreApplication::instance()), programName());
}

void showMainWindow(QWidget& window)
{
    placeCentred(window);
    backdrop().setFrontWindow(&window);
    window.show();
    window.raise();
    window.activateWindow();
}

int StartUp(QApplication& app, const std::function<std::unique_ptr<QWidget>()>& create,
            const std::function<void(QWidget&)>& start)
{
    showBackdrop(programArguments(app), programName());
    std::unique_ptr<QWidget> window = create();
    showMainWindow(*window);
    if (start) {
        start(*window);
    }
    return app.exec();
}

} // namespace vek::ui
