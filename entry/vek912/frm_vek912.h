#pragma once

// The resident tax deduction entry window "住民税控除額入力": the clerk chooses a
// staff member, reads the record (F11), chooses the prefecture and municipality
// that levy the resident tax, types the twelve monthly deductions June to May
// and stores them (F12) into the staff record: KENSHICD, MINZEI_01..MINZEI_12
// and DSPKBN (0 for a municipality of the home prefecture, else 1). Modes:
//   0 choose a staff member   F10 終了, F11 読込
//   1 edit the staff member   F4 取消, F12 更新
// The prefecture list is filled at start, the municipality list anew from
// 市町村 on every prefecture choice, also one the program makes.
//
// Start: gnsStart opens both databases and fills the staff and prefecture lists
// before the window shows; once shown, gnsShown enters mode 0 and says when the
// home prefecture is missing.

#include "code_combo_box.h"
#include "db_access.h"
#include "keyed_record_window.h"
#include "numeric_entry.h"
#include "numeric_grid.h"

#include <QFrame>

#include <optional>

namespace vek912 {

class frmVek912 : public vek::ui::KeyedRecordWindow {
    Q_OBJECT
public:
    explicit frmVek912(QWidget* parent = nullptr);

    vek::ui::StartOrder startOrder() const override { return vek::ui::StartOrder::OpenBeforeShow; }
    void gnsShown() override;

    // Mode 0: staff choice open, places and amounts closed and cleared.
    void prsDSP001();
    // Says once when the deployment settings give no home prefecture.
    void prsHomeCheck();

    // The amount box of calendar month m (1 to 12).
    vek::ui::NumericEntry* numMinzei(int month) const;

    QFrame* fraSyokcd = nullptr;
    QFrame* fraKenShi = nullptr;
    QFrame* fraMinzei = nullptr;
    vek::ui::CodeComboBox* cboSyokcd = nullptr;
    vek::ui::CodeComboBox* cboKencd = nullptr;
    vek::ui::CodeComboBox* cboShicd = nullptr;
    vek::ui::NumericGrid* griMinzei = nullptr;

protected:
    void openTables() override;
    void closeTables() override;
    void clearScreen() override;
    bool checkKey() override { return prfChk001(); }
    bool findRecord() override { return true; } // prfChk001 has made the row current
    void showRecord() override { prsDSP002(); }
    void openInputs() override;
    bool confirmStore() override { return prfChk011(); }
    void storeRecord() override { prsUpdate(); }
    void deleteRecord() override {}
    QWidget* firstKeyField() const override { return cboSyokcd; }
    QWidget* firstInputField() const override { return numMinzei(6); }

private:
    void buildScreen();
    void prsJinjiSet();
    void prsKencdSet();
    void prsShicdSet();
    void prsClear();
    bool prsReadJinji(qint64 staffCode);
    void prsDSP002();
    bool prfChk001();
    bool prfChk011();
    void prsUpdate();

    vek::clsDbAccess envDb_;
    vek::clsTbAccess shicho_;
    vek::clsDbAccess db_;
    vek::clsTbAccess syoku_;
    std::optional<int> home_;
    bool homeChecked_ = false;
};

} // namespace vek912
