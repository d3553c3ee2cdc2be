// vek912: resident tax deduction entry.
#include "frm_vek912.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek912::frmVek912>(argc, argv);
}
