// vek975: payment data save.
#include "frm_vek975.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek975::frmVek975>(argc, argv);
}
