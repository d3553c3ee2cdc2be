// vek998: prefecture and municipality update.
#include "frm_vek998.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek998::frmVek998>(argc, argv);
}
