// vek980: master restore.
#include "frm_vek980.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::saverestore::runSaveRestore(app, [] { return std::make_unique<vek980::frmVek980>(); });
}
