/*
 * Builds the shared window of the save and restore programs and routes its two active keys, F10
 * and F12. gnsStart sets things up in order, and F12 runs the subclass's prfRun. Each prf check
 * helper reports a failure by showing a message, re-enabling the selection frame and returning
 * false, so a run can chain the checks with && and stop at the first one that fails.
 */
#include "save_restore_window.h"

#include "drive_list.h"
#include "medium_check.h"
#include "message_seam.h"
#include "removable_media.h"
#include "table_open.h"

#include <QVBoxLayout>

namespace vek::saverestore {

SaveRestoreWindow::SaveRestoreWindow(const QString& caption, const QString& objectName, Database use, QWidget* parent)
    : PfKeyWindow(parent), stores_(use == Database::Stores)
{
    setWindowTitle(caption);
    setObjectName(objectName);
    setKeyPressOrder(ui::KeyPressOrder::FocusOnly);

    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(16, 12, 16, 12);
    fraSelect = new QFrame(this->body());
    fraSelect->setObjectName(QStringLiteral("fraSelect"));
    body->addWidget(fraSelect);
    body->addStretch(1);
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

    setKeyCaption(9, QStringLiteral("終　了"));
    setKeyCaption(11, QStringLiteral("実　行"));
    // Key indices are zero-based here: 9 and 11 carry the F10 and F12 captions, and every other
    // key is disabled.
    for (int i = 0; i < 12; ++i) {
        setKeyEnabled(i, i == 9 || i == 11);
    }
    setAction(9, [this] { prsCloseAndEnd(); });
    setAction(11, [this] { prsPf11(); });
}

void SaveRestoreWindow::gnsStart()
{
    // The subclass tables open only after db_ does, and the drive list is filled last.
    prsOpenDatabase();
    prsOpenTables();
    ui::prsDriveList(*cboDriveList, windowTitle());
}

void SaveRestoreWindow::prsOpenDatabase()
{
    if (stores_) {
        ui::openDatabaseForStoreOrEnd(db_, QStringLiteral("VEK.INI"), windowTitle());
    } else {
        ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
    }
}

void SaveRestoreWindow::prsCloseAndEnd()
{
    ui::closeDatabaseOrEnd(db_);
    ui::endProcess(0);
}

QString SaveRestoreWindow::chosenDrive() const
{
    return cboDriveList->currentText().trimmed();
}

bool SaveRestoreWindow::prfBackToIdle(const Message& message)
{
    ui::showMessage(message);
    fraSelect->setEnabled(true);
    return false;
}

bool SaveRestoreWindow::prfMediumReady(const QString& drive)
{
    // Short-circuit: any result other than DiskNotReady skips the message; otherwise prfBackToIdle
    // shows it, and its false becomes the result.
    return prfDiskCheck(drive) != DiskNotReady || prfBackToIdle(notReadyMessage(windowTitle()));
}

bool SaveRestoreWindow::prfMediumHolds(const QString& drive, const QString& name, QString* path)
{
    const QString found = mediumFile(drive, name);
    // The out path is written even when the lookup finds nothing, so the caller sees the miss as
    // an empty string.
    if (path) {
        *path = found;
    }
    return !found.isEmpty() || prfBackToIdle(wrongMediumMessage(drive, windowTitle()));
}

void SaveRestoreWindow::prsPf11()
{
    // Both keys are off while the run lasts, so a second press cannot start another run;
    // prsCloseAndEnd never returns, so the keys come back only after a run that did not go
    // through.
    setKeyEnabled(9, false);
    setKeyEnabled(11, false);
    if (prfRun()) {
        prsCloseAndEnd();
    }
    setKeyEnabled(9, true);
    setKeyEnabled(11, true);
}

} // namespace vek::saverestore
