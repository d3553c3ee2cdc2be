#include "sub_vek610.h"

#include "registered_list.h"

#include "dao_status.h"
#include "dao_status_check.h"
#include "management_record.h"
#include "message_seam.h"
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
        vek::ui::checkOrEnd(status);
    }
    startMonth_ = fiscalYearStart(static_cast<int>(vek::managementRecordOf(kanri_).processingMonth.floorInt()));
}

void subVek610::prsListDbClose()
{
    vek::ui::closeTablesOrEnd({&kanri_, &syoku_, &sykei_});
    vek::ui::closeDatabaseOrEnd(db_);
    vek::ui::endProcess(0);
}

} // namespace vek610
