#include "bas_vek710.h"

#include "dao_status_check.h"
#include "drive_list.h"
#include "message_seam.h"
#include "start_up.h"

namespace vek710 {

namespace {

constexpr int kStrict = 0;

int openStatus(std::int64_t countOrStatus)
{
    return countOrStatus < 0 ? static_cast<int>(countOrStatus) : 0;
}

// prsDataOpen and prsTableOpen.
void openData(FinanceData& data)
{
    vek::ui::prsDaoStatusCheck(data.openDatabase(), kStrict);
    const std::int64_t management = data.openManagement();
    vek::ui::prsDaoStatusCheck(openStatus(management), kStrict);
    if (management == 0) {
        vek::ui::showMessage(QStringLiteral("管理マスタが読込できません。"), caption(), vek::MsgIcon::Critical);
        vek::ui::endProcess(1);
    }
    vek::ui::prsDaoStatusCheck(openStatus(data.openStaff()), kStrict);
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
