#include "bas_vek710.h"

#include "drive_list.h"
#include "message_seam.h"
#include "table_open.h"

namespace vek710 {

namespace {

// prsDataOpen and prsTableOpen. The management record is written back by every
// run, so a database that cannot be written is said before anything is typed.
void openData(FinanceData& data)
{
    vek::ui::openDatabaseForStoreOrEnd(data.db(), QStringLiteral("VEK.INI"), caption());
    vek::ui::openManagementOrEnd(data.kanri(), data.db(), caption());
    vek::ui::openTableOrEnd(data.syoku(), data.db(), QStringLiteral("SKSYOKU"));
}

} // namespace

std::unique_ptr<frmVek710> prepareWindow(basVek710& module)
{
    module.work = FinanceWork();
    openData(module.data);
    auto window = std::make_unique<frmVek710>(module.data, module.work);
    vek::ui::prsDriveList(*window->cboDriveList, caption());
    return window;
}

std::unique_ptr<vek::ui::PfKeyWindow> frmVek710::create()
{
    static basVek710 module; // lives as long as the process
    return prepareWindow(module);
}

} // namespace vek710
