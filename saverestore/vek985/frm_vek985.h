#pragma once

// The payment data restore window "給与支払データ復元処理": the drive list, the
// restore option (all lines, or those of the processing month) and the side that
// wins for the block number and the aggregated flag; F10 終了 and F12 実行. F12
// tests the medium, merges SKSYKEI.CSV, each line checked (payment_restore.h), and
// ends the program after a merge that went through.

#include "medium_run_window.h"
#include "payment_restore.h"

#include <QGroupBox>
#include <QRadioButton>

namespace vek985 {

class frmVek985 : public vek::ui::MediumRunWindow {
    Q_OBJECT
public:
    explicit frmVek985(QWidget* parent = nullptr);

    // One restore run: true when the merge went through.
    bool prfFPDIN();

    // The choices of the screen.
    RestoreChoice choice() const;
    vek::Amount processingMonth() const { return processingMonth_; }

    QGroupBox* fraCondition = nullptr;
    QRadioButton* optAllRest = nullptr;
    QRadioButton* optYMRest = nullptr;
    QComboBox* cboUpdate = nullptr;

protected:
    // The management record's processing month and the option caption.
    void openTables() override;
    bool runWork() override { return prfFPDIN(); }

private:
    vek::Amount processingMonth_;
};

} // namespace vek985
