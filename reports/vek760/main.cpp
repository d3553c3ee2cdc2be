// vek760: special-duty allowance count summary.
#include "frm_vek760.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<vek760::frmVek760>(app);
}
