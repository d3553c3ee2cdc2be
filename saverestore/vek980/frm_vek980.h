#pragma once

// The master restore window "マスタ復元処理": the drive list and the master list
// (management, staff, department), F10 終了 and F12 実行. F12 tests the choice and
// the medium, reads the master's file whole, replaces the master
// (master_restore.h) and ends the program; the menu then runs its database
// upgrade check.

#include "master_restore.h"
#include "medium_run_window.h"

namespace vek980 {

class frmVek980 : public vek::ui::MediumRunWindow {
    Q_OBJECT
public:
    explicit frmVek980(QWidget* parent = nullptr);

    // One restore run: true after a restore.
    bool prfFPDIN();

    QLabel* lblFile = nullptr; // lblDrive(1)
    QComboBox* cboFile = nullptr;

protected:
    // The management table, opened at start and kept open (prsOpenKanri).
    void openTables() override;
    bool runWork() override { return prfFPDIN(); }

private:
    vek::clsTbAccess kanri_;
};

} // namespace vek980
