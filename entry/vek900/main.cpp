// vek900: payment data entry.
#include "frm_vek900.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<vek900::frmVek900>(app);
}
