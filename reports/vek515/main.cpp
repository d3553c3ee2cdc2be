// vek515: roster of unprocessed social and employment insurance entries and exits.
#include "frm_vek515.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek515::frmVek515>(argc, argv);
}
