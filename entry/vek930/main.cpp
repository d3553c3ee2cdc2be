// vek930: management master entry.
#include "frm_vek930.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<vek930::frmVek930>(app, &vek930::frmVek930::gnsStrat);
}
