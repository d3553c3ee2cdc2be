#include "frm_back.h"

#include "instance_lock.h"
#include "message_seam.h"
#include "start_check.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace vek::ui {

frmBack::frmBack() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 64, 64));
    setPalette(pal);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setEnabled(false); // clicks on it do nothing
}

void frmBack::load(const QStringList& arguments, const QString& programName)
{
    const QString line = start::commandLineText(arguments);
    const start::CommandLineCheck check = start::checkCommandLine(line, p_iFrmBackOption);
    if (check.endSilently) {
        endProcess(0);
    }
    if (check.shrinkBackdrop) {
        shrunk_ = true;
        processEvents();
    }
    if (acquireProcessLock(programName) == InstanceLockResult::HeldElsewhere) {
        endProcess(0);
    }
    if (!shrunk_) {
        // Cover the screen also where no window manager maximises windows.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            setGeometry(screen->geometry());
        }
        showMaximized();
    }
}

bool frmBack::event(QEvent* event)
{
    // A click on the backdrop must not bring it in front of the program's window.
    if (event->type() == QEvent::WindowActivate && front_ && front_->isVisible()) {
        front_->raise();
        front_->activateWindow();
    }
    return QWidget::event(event);
}

frmBack& backdrop()
{
    static frmBack* instance = new frmBack(); // lives until the process ends
    return *instance;
}

} // namespace vek::ui
