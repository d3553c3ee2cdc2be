#include "bas_vek710.h"

#include "drive_list.h"
#include "message_seam.h"
#include "start_up.h"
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

int runVek710(QApplication& app)
{
    vek::ui::showBackdrop();
    vek::ui::processEvents();
    basVek710 module;
    std::unique_ptr<frmVek710> window = prepareWindow(module);
    vek::ui::showMainWindow(*window);
    window->cboDriveList->setFocus(Qt::OtherFocusReason);
    return app.exec();
}

} // namespace vek710
