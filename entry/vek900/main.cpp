// vek900: payment data entry.
#include "frm_vek900.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek900::frmVek900>(argc, argv);
}
