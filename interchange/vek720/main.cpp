// vek720: staff master text file export.
#include "frm_vek720.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek720::frmVek720>(argc, argv);
}
