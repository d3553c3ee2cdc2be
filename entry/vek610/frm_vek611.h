#pragma once

// The detail window "登録済みデータ詳細表示": one payment record of the list,
// read only, with its totals recomputed. F10 閉じる goes back to the list.

#include "registered_list.h"

#include "date_entry.h"
#include "numeric_grid.h"
#include "pf_key_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace vek610 {

class subVek610;
class frmVek610;

class frmVek611 : public vek::ui::PfKeyWindow {
    Q_OBJECT
public:
    frmVek611(subVek610& module, frmVek610& list);

    // Finds the record of the key with its values bound and shows it.
    void prsDspSet(const vek::PaymentKey& key);

    // The box of a control name ("numKyuyo"), nullptr when none.
    vek::ui::NumericEntry* box(const QString& control) const;

    QLineEdit* txtSIMKNJ = nullptr;
    vek::ui::YearMonthEntry* da2Skyuym = nullptr;
    QLineEdit* txtKyusyu = nullptr;
    QLineEdit* txtKyuseq = nullptr;
    QLabel* lblKMZoge = nullptr;
    QLabel* lblKenshi = nullptr;
    vek::ui::NumericGrid* griTeate = nullptr;
    vek::ui::NumericGrid* griKaisu = nullptr;
    vek::ui::NumericGrid* griKojyo = nullptr;
    vek::ui::NumericGrid* griMinzei = nullptr;
    vek::ui::NumericGrid* griEtc = nullptr;
    vek::ui::NumericGrid* griGoke = nullptr;

private:
    void prsPf09Close();
    void setValues(const vek::FieldValues& values);

    subVek610& module_;
    frmVek610& list_;
};

} // namespace vek610
