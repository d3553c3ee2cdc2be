// vek915: staff master list.
#include "frm_vek915.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek::ui::StartUp<vek915::frmVek915>(app);
}
