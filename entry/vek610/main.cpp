// vek610: registered data list.
#include "frm_vek610.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek610::frmVek610>(argc, argv);
}
