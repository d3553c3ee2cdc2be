#include "sub_vek610.h"

#include "frm_vek610.h"
#include "registered_list.h"

#include "dao_status.h"
#include "dao_status_check.h"
#include "management_record.h"
#include "message_seam.h"
#include "start_up.h"
#include "table_open.h"

namespace vek610 {

void subVek610::prsListDbOpen()
{
    vek::ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
    vek::ui::openTableOrEnd(kanri_, db_, QStringLiteral("SKKANRI"));
    vek::ui::openTableOrEnd(syoku_, db_, QStringLiteral("SKSYOKU"), {}, QStringLiteral("SYOKCD"));
    // The detail finds its record here by all five key values, so no order is
    // needed; the list walks a selection of its own in the list's order.
    vek::ui::openTableOrEnd(sykei_, db_, QStringLiteral("SKSYKEI"));
    prsKanriRead();
}

void subVek610::prsKanriRead()
{
    const int status = kanri_.DAO_RecFind(1, QStringLiteral("KEY = ?"), {vek::DbValue::text(QStringLiteral("KANRI"))});
    if (status != vek::dao::Ok) {
        vek::ui::prsDaoStatusCheck(status, 0);
    }
    startMonth_ = fiscalYearStart(static_cast<int>(vek::managementRecordOf(kanri_).processingMonth.floorInt()));
}

void subVek610::prsListDbClose()
{
    vek::ui::closeTablesOrEnd({&kanri_, &syoku_, &sykei_});
    vek::ui::closeDatabaseOrEnd(db_);
    vek::ui::endProcess(0);
}

int runRegisteredList(QApplication& app)
{
    vek::ui::showBackdrop();
    vek::ui::processEvents();
    subVek610 module;
    module.prsListDbOpen();
    auto window = std::make_unique<frmVek610>(module);
    vek::ui::showMainWindow(*window);
    window->prsDSP001();
    return app.exec();
}

} // namespace vek610
