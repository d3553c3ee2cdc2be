#include "wait_window.h"

#include "gothic_font.h"
#include "message_seam.h"
#include "screen_geometry.h"
#include "window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

namespace vek::ui {
namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& twipsGeometry)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(gothicFont(9));
    label->setGeometry(twipsGeometry);
    return label;
}

} // namespace

frmOMACHI::frmOMACHI(const QString& caption)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(twipsSize(4680, 1710));
    labels_[0] = makeLabel(this, QStringLiteral("ただいま処理中です。"), twipsRect(30, 420, 4605, 255));
    labels_[1] = makeLabel(this, QStringLiteral("しばらくお待ち下さい。"), twipsRect(0, 990, 4635, 255));
    placePlainlyCentred(*this);
}

void frmOMACHI::showDrawn()
{
    show();
    // The display draws a window only once it is mapped; wait for that (briefly; a
    // display that never maps it must not stop the work), taking no user input.
    constexpr int kExposeWaitMs = 1000;
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    repaint();
}

void frmOMACHI::unload()
{
    unloading_ = true;
    close();
    deleteLater();
}

void frmOMACHI::closeEvent(QCloseEvent* event)
{
    // The user cannot close it while the work runs.
    if (unloading_) {
        event->accept();
    } else {
        event->ignore();
    }
}

WaitGuard::WaitGuard(QWidget* mainWindow) : main_(mainWindow)
{
    wasActive_ = main_ && main_->isActiveWindow();
    wait_ = new frmOMACHI(mainWindow ? mainWindow->windowTitle() : QString());
    wait_->showDrawn();
    if (main_) {
        wasEnabled_ = main_->isEnabled();
        main_->setEnabled(false);
    }
    processEvents();
}

WaitGuard::~WaitGuard()
{
    if (main_) {
        main_->setEnabled(wasEnabled_);
    }
    if (wait_) {
        wait_->unload();
    }
    // The wait window took the activation; give it back, so that the focus the
    // caller puts on its first field takes the keys again.
    if (main_ && wasActive_) {
        main_->activateWindow();
        // At once too, not only when the display answers: the caller focuses its
        // first field right after the work.
        if (QApplication::activeWindow() != main_) {
            QApplication::setActiveWindow(main_);
        }
    }
}

} // namespace vek::ui
