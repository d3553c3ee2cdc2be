// vek810: calculation result import.
#include "frm_vek810.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek810::frmVek810>(argc, argv);
}
