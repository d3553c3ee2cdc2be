#pragma once

// The payment data save window "給与支払データ退避処理": the drive list, F10 終了
// and F12 実行. F12 tests the medium, asks before overwriting or adding to a
// medium in use, writes SKSYKEI.CSV and SKBLOCK.CSV (payment_save.h) and ends
// the program after a save that went through.

#include "medium_run_window.h"

namespace vek975 {

class frmVek975 : public vek::ui::MediumRunWindow {
    Q_OBJECT
public:
    explicit frmVek975(QWidget* parent = nullptr);

    // One save run: true when both files were written.
    bool prfFPDOUT();

protected:
    bool runWork() override { return prfFPDOUT(); }
};

} // namespace vek975
