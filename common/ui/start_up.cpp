#include "start_up.h"

#include "message_seam.h"
#include "overlay_print_component.h"
#include "program_locale.h"
#include "qt_translation.h"

#include <QApplication>
#include <QFileInfo>

namespace vek::ui {
namespace {

void showBackdrop(const QStringList& arguments)
{
    // Every program starts here: Qt's standard buttons and dialogs in Japanese
    // before anything is shown.
    installQtTranslation();
    installOverlayPrintComponent(programName()); // reports print through the real component
    backdrop().load(arguments, programName());
    processEvents(); // the backdrop paints before the window is made
}

} // namespace

void showProgramWindow(PfKeyWindow& window)
{
    window.placeCentred();
    backdrop().setFrontWindow(&window);
    window.show();
    window.raise();
    window.activateWindow();
}

void startWindow(PfKeyWindow& window)
{
    if (window.startOrder() == StartOrder::OpenBeforeShow) {
        window.gnsStart();
        showProgramWindow(window);
        window.gnsShown();
    } else {
        showProgramWindow(window);
        processEvents(); // the window paints before its start runs
        window.gnsStart();
    }
}

QStringList programArguments()
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) {
        args.removeFirst();
    }
    return args;
}

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

int runProgram(int argc, char** argv, const ProgramStart& start)
{
    useJapaneseSystemLocale(); // Qt's own dialogs in Japanese; read before the application starts
    QApplication app(argc, argv);
    keepPlainNumbers();
    const QStringList arguments = programArguments();
    if (start.acceptsArguments && !start.acceptsArguments(arguments)) {
        return 0; // a command line the program does not take ends it without a word
    }
    showBackdrop(arguments);
    std::unique_ptr<PfKeyWindow> window = start.create();
    startWindow(*window);
    return app.exec();
}

} // namespace vek::ui
