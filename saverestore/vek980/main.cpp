// vek980: master restore.
#include "frm_vek980.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    // Hands the arguments to runProgram with the restore window.
    return vek::ui::runProgram<vek980::frmVek980>(argc, argv);
}
