// vek515: roster of unprocessed social and employment insurance entries and exits.
#include "frm_vek515.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<vek515::frmVek515>(app);
}
