// vek950: resident tax summary.
#include "frm_vek950.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<vek950::frmVek950>(app);
}
