// vek985: payment data restore.
#include "frm_vek985.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek985::frmVek985>(argc, argv);
}
