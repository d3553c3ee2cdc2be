// vek975: payment data save.
#include "frm_vek975.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::saverestore::runSaveRestore(app, [] { return std::make_unique<vek975::frmVek975>(); });
}
