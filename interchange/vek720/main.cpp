// vek720: staff master text file export.
#include "frm_vek720.h"

#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The window is loaded (lists, names, eras) before it is shown.
    return vek::ui::StartUp<vek720::frmVek720>(app);
}
