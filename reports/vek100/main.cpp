// vek100: payment breakdown statements ("1" monthly pay, "4" additional payments, "14" both).
#include "frm_vek100.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek100::frmVek100>(argc, argv);
}
