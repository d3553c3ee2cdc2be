// vek912: resident tax deduction entry.
#include "frm_vek912.h"

#include "message_seam.h"
#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The databases are open and the lists filled before the window shows.
    vek::ui::showBackdrop();
    vek::ui::processEvents();
    vek912::frmVek912 window;
    window.prsOpen();
    vek::ui::showMainWindow(window);
    window.prsDSP001();
    window.prsHomeCheck();
    return app.exec();
}
