// vek915: staff master list.
#include "frm_vek915.h"

#include "start_up.h"

int main(int argc, char** argv)
{
    return vek::ui::runProgram<vek915::frmVek915>(argc, argv);
}
