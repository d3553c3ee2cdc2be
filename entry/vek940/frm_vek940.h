#pragma once

// The aggregation data entry window "給与集計データ入力": the clerk chooses the six
// key values of an aggregation record (fiscal year, payment month, school kind,
// finance category, job type, appointment reason), reads it (F11; new when
// none), types the head count and the 22 amounts, sees the three totals and
// stores (F12), deletes (F5, a stored record only) or cancels (F4). Modes:
//   0 key entry     F10 終了, F11 読込
//   1 record found  F4 取消, F5 削除, F12 更新
//   2 new record    F4 取消, F12 更新
// In a March payment month the two diligence boxes read "期末増減額(+)" and
// "期末増減額(-)" and hold KMZOGEP and KMZOGEM; in any other month the first reads
// "勤勉手当" and holds KINBEN, the second is closed.
// After F4, F5 and F12 the key is empty and no field takes the focus; the year
// and month left empty take the processing month's year and the processing month.

#include "aggregation_rules.h"

#include "code_combo_box.h"
#include "date_entry.h"
#include "db_access.h"
#include "keyed_record_window.h"
#include "numeric_entry.h"
#include "numeric_grid.h"

#include <QFrame>
#include <QLabel>

namespace vek940 {

class frmVek940 : public vek::ui::KeyedRecordWindow {
    Q_OBJECT
public:
    explicit frmVek940(QWidget* parent = nullptr);

    // The six key values on screen (0 for a list without a choice).
    AggregationKey currentKey() const;
    // The three totals from the amounts on screen.
    void prsKeisan();

    QFrame* fraKey = nullptr;
    QFrame* fraNinzu = nullptr;
    QFrame* fraTeate = nullptr;
    vek::ui::YearEntry* da3Skyuy = nullptr;
    vek::ui::YearMonthEntry* da2Skyuym = nullptr;
    vek::ui::CodeComboBox* cboSyochu = nullptr;
    vek::ui::CodeComboBox* cboZaimu = nullptr;
    vek::ui::CodeComboBox* cboSyosyu = nullptr;
    vek::ui::CodeComboBox* cboHatjiu = nullptr;
    vek::ui::NumericGrid* griNinzu = nullptr;
    vek::ui::NumericGrid* griTeate = nullptr; // cells in teateFields order (TeateIndex)
    vek::ui::NumericEntry* nu1Ninzu = nullptr;
    QLabel* Label31 = nullptr; // caption over nu1Kinben1
    QLabel* Label33 = nullptr; // caption over nu1Kinben2

protected:
    void openTables() override;
    void closeTables() override;
    void clearScreen() override;
    bool checkKey() override { return prfKeyInpChek(); }
    bool findRecord() override { return prfTbSksumiRead(); }
    void showRecord() override { prsDspSet(); }
    void clearInputs() override { prsInpClr(); }
    void openInputs() override { prsDspInp(1); }
    void storeRecord() override;
    void deleteRecord() override;
    void modeChanged(int mode) override;
    QWidget* firstKeyField() const override { return da3Skyuy; }
    QWidget* firstInputField() const override { return nu1Ninzu; }
    QWidget* keyEntryFocus() const override { return nullptr; }

private:
    void buildScreen();
    void prsCboSet();
    void prsKeyClr();
    void prsInpClr();
    void prsDspInp(int mode);
    bool prfKeyInpChek();
    bool prfTbSksumiRead();
    void prsDspSet();
    vek::Amount processingMonth() const;

    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess sumi_;
};

} // namespace vek940
