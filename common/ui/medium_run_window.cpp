/*
 * Builds the medium-run window's drive selection frame and wires F10 and F12, then drives a single
 * run. At start it opens the database and the tables and fills the drive list; on F12 it runs the
 * program's checks and then its work with both keys off. prfMediumReady and prfMediumHolds return
 * true to go on, or fall through to prfBackToIdle, which shows the message, re-enables the
 * selection frame and returns false. A program can therefore chain them with && and stop at the
 * first failure. db_ points to ownDb_ unless useDatabase redirects it.
 */
#include "medium_run_window.h"

#include "drive_list.h"
#include "message_seam.h"
#include "pf_key_captions.h"
#include "removable_media.h"
#include "shared_messages.h"
#include "table_open.h"

#include <QVBoxLayout>

namespace vek::ui {

MediumRunWindow::MediumRunWindow(const QString& caption, const QString& objectName, Database use, QWidget* parent)
    : PfKeyWindow(parent), stores_(use == Database::Stores)
{
    setWindowTitle(caption);
    setObjectName(objectName);
    setKeyPressOrder(KeyPressOrder::FocusOnly);

    body_ = new QVBoxLayout(this->body());
    body_->setContentsMargins(16, 12, 16, 12);
    fraSelect = new QFrame(this->body());
    fraSelect->setObjectName(QStringLiteral("fraSelect"));
    body_->addWidget(fraSelect);
    body_->addStretch(1);
    grid_ = new QGridLayout(fraSelect);
    lblDrive = new QLabel(QStringLiteral("フロッピードライブ"), fraSelect);
    lblDrive->setObjectName(QStringLiteral("lblDrive"));
    cboDriveList = new QComboBox(fraSelect);
    cboDriveList->setObjectName(QStringLiteral("cboDriveList"));
    cboDriveList->setMinimumWidth(360);
    cboDriveList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid_->addWidget(lblDrive, 0, 0);
    grid_->addWidget(cboDriveList, 0, 1);
    grid_->setColumnStretch(2, 1);

    setKeys({{PfF10, kPfEnd, [this] { prsCloseAndEnd(); }}, {PfF12, kPfRun, [this] { prsPf11(); }}});
}

// Both widgets are taken out of the grid first so they occupy only the new row; other widgets in
// that row are not moved.
void MediumRunWindow::placeDriveRow(int row)
{
    grid_->removeWidget(lblDrive);
    grid_->removeWidget(cboDriveList);
    grid_->addWidget(lblDrive, row, 0);
    grid_->addWidget(cboDriveList, row, 1);
}

void MediumRunWindow::gnsStart()
{
    prsOpenDatabase();
    openTables();
    // The drive list is filled only after the database and the tables are open.
    prsDriveList(*cboDriveList, windowTitle());
}

void MediumRunWindow::gnsShown()
{
    cboDriveList->setFocus(Qt::OtherFocusReason);
}

void MediumRunWindow::prsOpenDatabase()
{
    if (stores_) {
        openDatabaseForStoreOrEnd(*db_, QStringLiteral("VEK.INI"), windowTitle());
    } else {
        openDatabaseOrEnd(*db_, QStringLiteral("VEK.INI"));
    }
}

void MediumRunWindow::prsCloseAndEnd()
{
    closeTables();
    // Tables are closed before the database, and both before endProcess, which closes nothing
    // itself.
    closeDatabaseOrEnd(*db_);
    endProcess(0);
}

QString MediumRunWindow::chosenDrive() const
{
    return chosenDriveRoot(*cboDriveList);
}

bool MediumRunWindow::prfBackToIdle(const Message& message)
{
    showMessage(message);
    fraSelect->setEnabled(true);
    return false;
}

bool MediumRunWindow::prfMediumReady(const QString& drive)
{
    // Short-circuit: prfBackToIdle runs only when the disk check gives DiskNotReady, and its false
    // becomes the result.
    return prfDiskCheck(drive) != DiskNotReady
        || prfBackToIdle({kMsgNoMedium, windowTitle(), MsgIcon::Exclamation, MsgButtons::Ok});
}

bool MediumRunWindow::prfMediumHolds(const QString& drive, const QString& name, const Message& wrongMedium,
                                     QString* path)
{
    const QString entry = findMediaEntry(drive, name);
    // The path is the drive string followed by the entry as found; when nothing is found, *path is
    // set empty rather than left as it was.
    const QString found = entry.isEmpty() ? QString() : drive + entry;
    if (path) {
        *path = found;
    }
    // As above, the wrong-medium message is shown only when no entry was found.
    return !found.isEmpty() || prfBackToIdle(wrongMedium);
}

void MediumRunWindow::prsPf11()
{
    if (!checkBeforeRun()) {
        return;
    }
    // Both keys stay off during the checks' aftermath and runWork, so no second press can start
    // another run or end the program mid-run.
    setKeyEnabled(PfF10, false);
    setKeyEnabled(PfF12, false);
    // On success prsCloseAndEnd does not return, so the lines below run only after a run that did
    // not go through.
    if (runWork()) {
        prsCloseAndEnd();
    }
    setKeyEnabled(PfF10, true);
    setKeyEnabled(PfF12, true);
    // A run that stopped gives the choices back: the next try begins with another
    // drive or medium. A window that put the focus into its choices keeps it there.
    if (!fraSelect->isAncestorOf(focusWidget())) {
        cboDriveList->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vek::ui
