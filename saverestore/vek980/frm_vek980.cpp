/*
 * The master restore window adds the master list to the selection grid with no master chosen, and
 * opens the management table at start with the management key's criteria. A run checks in a fixed
 * order: a master is chosen, the medium is ready, and the medium holds that master's file. It then
 * reads the whole file while a wait guard shows. A refused file releases the guard and returns
 * through prfBackToIdle with the file's reason. An accepted file replaces the master, and any
 * failing status ends the program through checkOrEnd.
 */
#include "frm_vek980.h"

#include "line_fault.h"
#include "medium_check.h"

#include "dao_status_check.h"
#include "management_record.h"
#include "message_seam.h"
#include "table_open.h"
#include "wait_window.h"

#include <optional>

namespace vek980 {

using vek::MsgIcon;
using namespace vek::saverestore;

frmVek980::frmVek980(QWidget* parent)
    : MediumRunWindow(QStringLiteral("マスタ復元処理"), QStringLiteral("frmVek980"), Database::Stores, parent)
{
    setBodySize(QSize(420, 110));
    lblFile = new QLabel(QStringLiteral("復元マスタ選択"), fraSelect);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    cboFile = new QComboBox(fraSelect);
    cboFile->setObjectName(QStringLiteral("cboFile"));
    cboFile->addItems({QStringLiteral("1:管理マスタ"), QStringLiteral("2:職員マスタ"), QStringLiteral("3:所属マスタ")});
    // No master is chosen at first, so a run is refused until the clerk picks one; the item order
    // must follow the Master values 0, 1 and 2, since the run casts the index straight to Master.
    cboFile->setCurrentIndex(-1);
    selectGrid()->addWidget(lblFile, 1, 0);
    selectGrid()->addWidget(cboFile, 1, 1);
}

void frmVek980::openTables()
{
    const vek::RecordKey key = vek::managementKey();
    vek::ui::openTableOrEnd(kanri_, database(), QStringLiteral("SKKANRI"), key.criteria, QString(), key.params);
}

bool frmVek980::prfFPDIN()
{
    if (cboFile->currentIndex() < 0) {
        message(QStringLiteral("復元マスタが選択されていません。"), MsgIcon::Exclamation);
        cboFile->setFocus();
        return false;
    }
    fraSelect->setEnabled(false);
    const QString drive = chosenDrive();
    const auto master = static_cast<Master>(cboFile->currentIndex());
    QString path;
    if (!prfMediumReady(drive)
        || !prfMediumHolds(drive, masterLayout(master).file, wrongMediumMessage(drive, windowTitle()), &path)) {
        return false;
    }

    // Held in an optional so the wait can be dropped before a message is shown or the run returns,
    // with events processed after it.
    std::optional<vek::ui::WaitGuard> wait(std::in_place, this);
    const MasterFile file = readMasterFile(master, path);
    if (!file.ok()) {
        wait.reset();
        vek::ui::processEvents();
        return prfBackToIdle(refusedFileMessage(file.reason(), windowTitle()));
    }
    // kanri_ is open on SKKANRI, the same table replaceMaster rewrites for the management master.
    if (master == Master::Management) {
        // The table object of the start is done with before its table is replaced.
        vek::ui::checkOrEnd(kanri_.DAO_TableClose());
    }
    vek::ui::checkOrEnd(replaceMaster(database(), master, file.records));
    wait.reset();
    vek::ui::processEvents();
    return true;
}

} // namespace vek980
