// vek810: calculation result import.
#include "frm_vek810.h"

#include "message_seam.h"
#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vek::ui::showBackdrop();
    vek::ui::processEvents();
    vek810::frmVek810 window;
    window.prsStart();
    vek::ui::showMainWindow(window);
    window.cboDriveList->setFocus();
    return app.exec();
}
