// vek930: management master entry.
#include "frm_vek930.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek930::frmVek930>(argc, argv);
}
