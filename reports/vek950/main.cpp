// vek950: resident tax summary.
#include "frm_vek950.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek950::frmVek950>(argc, argv);
}
