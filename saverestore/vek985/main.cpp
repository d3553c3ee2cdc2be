// vek985: payment data restore.
#include "frm_vek985.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::saverestore::runSaveRestore(app, [] { return std::make_unique<vek985::frmVek985>(); });
}
