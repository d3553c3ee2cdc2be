// vek940: aggregation data entry.
#include "frm_vek940.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<vek940::frmVek940>(app);
}
