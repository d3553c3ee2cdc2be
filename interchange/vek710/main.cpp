// vek710: finance interface file.
#include "frm_vek710.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek710::frmVek710>(argc, argv);
}
