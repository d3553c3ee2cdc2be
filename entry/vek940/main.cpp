// vek940: aggregation data entry.
#include "frm_vek940.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek940::frmVek940>(argc, argv);
}
