/*
 * Builds the count summary print window and runs its tables through the ReportWindow overrides.
 * openTables opens the database, reads the fiscal year from the management record, closes that
 * table, then opens the count table filtered on that year. runWork prints from the open count
 * table. closeTables releases the count table before the database. nendo_ is the only state
 * carried from start to printing, so the count table has to be opened after the management record
 * has been read.
 */
#include "frm_vek760.h"

#include "count_summary.h"

#include "dao_status_check.h"
#include "management_record.h"
#include "message_seam.h"
#include "name_load.h"
#include "pf_key_captions.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "table_open.h"

#include <QFont>

namespace vek760 {

namespace {

const QString kCaption = QStringLiteral("特殊勤務手当回数集計表印刷");

} // namespace

frmVek760::frmVek760(QWidget* parent)
    : ReportWindow(QString::fromUtf16(kProgramId), QString::fromUtf16(kOverlayForm), parent)
{
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("frmVek760"));
    setBodySize(vek::twipsSize(11610, 7875 - 600));

    Label1 = new QLabel(QStringLiteral("特殊勤務手当回数集計表を印刷します。"), body());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = Label1->font();
    big.setPointSize(18);
    Label1->setFont(big);
    Label1->setGeometry(vek::twipsRect(1080, 3240, 9315, 675));

    setKeys(reportKeys());
    setTabOrder(cmdPFKEY(vek::PfF6), cmdPFKEY(vek::PfF10));

    // The fatal database message names the count table, the one kept open.
    vek::prsDaoNameSet(QStringLiteral("VEK.dat"), QStringLiteral("SKKAISU"), QStringLiteral("Vek760"));
}

// The order matters: prsKaisuOpen filters on nendo_, which prsKanriOpen sets, so swapping them
// would open the counts of year 0, the field's initial value.
void frmVek760::openTables()
{
    prsDbOpen();
    prsKanriOpen();
    prsKanriClose();
    prsKaisuOpen();
}

void frmVek760::prsDbOpen()
{
    vek::ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
}

void frmVek760::prsDbClose()
{
    vek::ui::closeDatabaseOrEnd(db_);
}

void frmVek760::endForNoData()
{
    message(vek::kMsgNoData, vek::MsgIcon::Exclamation);
    vek::ui::endProcess(0);
}

void frmVek760::prsKanriOpen()
{
    const std::int64_t count =
        vek::ui::openTableOrEnd(kanri_, db_, QStringLiteral("SKKANRI"), QStringLiteral("KEY = ?"), QString(),
                                {vek::DbValue::text(QStringLiteral("KANRI"))});
    if (count == 0) {
        endForNoData();
    }
    // This is reached only when the record exists, because endForNoData does not return. The
    // fiscal year is floored to a whole number before it becomes the count table's filter.
    nendo_ = static_cast<std::int16_t>(vek::managementRecordOf(kanri_).fiscalYear.floorInt());
}

void frmVek760::prsKanriClose()
{
    vek::ui::closeTablesOrEnd({&kanri_});
}

void frmVek760::prsKaisuOpen()
{
    const std::int64_t count =
        vek::ui::openTableOrEnd(kaisu_, db_, QStringLiteral("SKKAISU"), QStringLiteral("NENDO = ?"), QString(),
                                {vek::DbValue::integer(nendo_)});
    if (count == 0) {
        endForNoData();
    }
}

void frmVek760::prsKaisuClose()
{
    vek::ui::closeTablesOrEnd({&kaisu_});
}

vek::ReportRun frmVek760::runWork()
{
    vek::ui::prsNameLoad(4); // the era of the printed fiscal year
    return prsCountPrint(kaisu_, nendo_);
}

void frmVek760::closeTables()
{
    prsKaisuClose();
    prsDbClose();
}

} // namespace vek760
