// vek998: prefecture and municipality update.
#include "frm_vek998.h"

#include "message_seam.h"
#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vek::ui::showBackdrop();
    vek::ui::processEvents();
    vek998::frmVek998 window;
    vek::ui::showMainWindow(window);
    vek::ui::processEvents();
    window.gnsStart();
    return app.exec();
}
