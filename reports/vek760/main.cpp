// vek760: special-duty allowance count summary.
#include "frm_vek760.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek760::frmVek760>(argc, argv);
}
