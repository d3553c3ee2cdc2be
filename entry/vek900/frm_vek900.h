#pragma once

// The payment entry window "給与支払データ入力": the key frame (staff, payment
// month, pay type, department, appointment class), the amount frames and the
// totals, over the function keys of three screen modes:
//   0 key entry      F6 検索, F10 終了, F11 読込
//   1 record shown   F4 取消, F5 削除, F12 更新
//   2 new record     F4 取消, F12 更新
// The window moves values between its controls and the payment entry logic
// (pay_rules.h, pay_calc.h, payment_store.h); it holds the database and the four
// tables from start-up to F10. The modes, key actions and focus rules are those
// of the keyed-record window; this window fills in the payment record's steps.

#include "code_box.h"
#include "pay_calc.h"
#include "pay_fields.h"
#include "payment_record.h"
#include "staff_help.h"

#include "code_combo_box.h"
#include "date_entry.h"
#include "db_access.h"
#include "keyed_record_window.h"
#include "numeric_entry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <memory>
#include <optional>

namespace vek900 {

class frmVek900 : public vek::ui::KeyedRecordWindow {
    Q_OBJECT
public:
    explicit frmVek900(QWidget* parent = nullptr);

    // The staff help used by F6 (the search window unless a test gives another).
    void setStaffHelp(std::unique_ptr<StaffHelp> help) { help_ = std::move(help); }

    vek::ui::NumericEntry* field(vek::PayField f) const { return fields_[vek::index(f)]; }

    // Controls of the key frame.
    vek::ui::CodeComboBox* cboSyokcd = nullptr;
    vek::ui::YearMonthEntry* da2Skyuym = nullptr;
    vek::ui::CodeComboBox* cboKyusyu = nullptr;
    vek::ui::CodeComboBox* cboSyozok = nullptr;
    vek::ui::CodeComboBox* cboKyuseq = nullptr;
    QLabel* lblHature = nullptr;
    QLabel* lblKyugo = nullptr;
    QLineEdit* txtDummy = nullptr;  // department code box
    QLineEdit* txtDummy2 = nullptr; // staff code box
    QLabel* Label31 = nullptr;      // caption of the diligence field
    QFrame* fraKey = nullptr;
    QFrame* fraTeate = nullptr;
    QFrame* fraKaisu = nullptr;
    QFrame* fraKojyo = nullptr;
    QFrame* fraEtc = nullptr;
    QFrame* fraGoke = nullptr;

    // Key actions: F4, F5, F6, F10, F11, F12.
    void prsPf03() { cancelAction(); }
    void prsPf04() { deleteAction(); }
    void prsPf05();
    void prsPf09() { endAction(); }
    void prsPf10() { readAction(); }
    void prsPf11() { storeAction(); }

    void prsSyozokInput() { syozokBox_->open(); }
    void prsSyokcdInput() { syokcdBox_->open(); }
    int prfSyozokFind(const QString& text) { return syozokBox_->find(text); }
    int prfSyokcdFind(const QString& text) { return syokcdBox_->find(text); }

protected:
    // The steps of the keyed-record window.
    void openTables() override;
    void closeTables() override;
    void clearScreen() override;
    bool checkKey() override { return prfKeyInpChek(); }
    void beforeRead() override;
    bool findRecord() override { return prfTbSksykeiRead(); }
    void showRecord() override { prsDspSet(); }
    bool confirmStore() override;
    void storeRecord() override { prsTbSksykeiWrite(); }
    void deleteRecord() override { prsTbSksykeidel(); }
    QWidget* firstKeyField() const override { return cboSyokcd; }
    QWidget* firstInputField() const override { return field(vek::PayField::Kyuyo); }

private:
    void buildKeyFrame(QWidget* parent);
    QFrame* buildFrame(QWidget* parent, const QString& title, PayFrame frame, int columns);
    QFrame* buildEtcFrame(QWidget* parent);
    vek::ui::NumericEntry* makeField(vek::PayField f, QWidget* parent);

    void prsDbOpen();
    void prsDbClose();
    void prsTbOpen();
    void prsTbClose();
    void fillStaffList();
    void fillDepartmentList();

    void prsDspClr() { backToKeyEntry(); }
    void prsKeyClr();
    void prsInpClr();
    void prsItemEnabled();
    void prsDspInp(int mode);
    bool prfKeyInpChek();
    void prsTbSksyoku();
    void prsKeisan();
    bool prfTokgyoChek();
    bool prfTbSksykeiRead();
    void prsDspSet();
    void prsTbSksykeiWrite();
    void prsTbSksykeidel();
    void prsSyokcdHelp();

    void onPayTypeChosen();

    vek::Amount processingMonth() const;
    std::optional<int> chosenPayType() const;
    int screenMonth() const;
    vek::PaymentKey currentKey() const;
    vek::PayValues screenValues() const;
    void showValues(const vek::PayValues& values);
    void putTotals(const vek::PayValues& values);

    std::array<vek::ui::NumericEntry*, vek::kPayFieldCount> fields_{};
    CodeBox* syozokBox_ = nullptr;
    CodeBox* syokcdBox_ = nullptr;

    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syoku_;
    std::unique_ptr<StaffHelp> help_;
    vek::clsTbAccess syozk_;
    vek::clsTbAccess sykei_;
};

} // namespace vek900
