#pragma once

// The management master entry window "管理マスタ入力": the fiscal year, the
// processing month and the 27 rates, limits, ratios and unit prices of the one
// management record (SKKANRI, KEY = 'KANRI') on one screen. Three keys, always on:
//   F5  取消  shows the values last stored again (the record is not read anew)
//   F10 終了  closes the table and the database and ends the program
//   F12 更新  date checks, then the 29 values written into the record in one
//             transaction; every other field of the record keeps its value
// The start method gnsStrat opens the database and the table (adding the
// management record in its own transaction when there is none) and shows it.

#include "management_record.h"

#include "date_entry.h"
#include "db_access.h"
#include "numeric_entry.h"
#include "pf_key_window.h"

#include <array>

namespace vek930 {

class frmVek930 : public vek::ui::PfKeyWindow {
    Q_OBJECT
public:
    explicit frmVek930(QWidget* parent = nullptr);

    void gnsStart() override { gnsStrat(); }
    // The start method (spelled so).
    void gnsStrat();

    // The box of a field.
    vek::ui::NumericEntry* field(vek::KanriField f) const { return boxes_[static_cast<std::size_t>(f)]; }

    vek::ui::YearEntry* da3Nendo = nullptr;
    vek::ui::YearMonthEntry* da2Syorid = nullptr;

    void prsPfCancel();
    void prsPfEnd();
    void prsPfUpdate();

private:
    void buildScreen();
    void prsEraSet();
    void prsDBOpen();
    void prsDBClose();
    void prsTBLOpen();
    void prsTBLClose();
    void prsAddNew();
    void prsTBLRead();
    void prsDBLoad();
    vek::ManagementRecord prsDBSave() const;
    bool gnfDBCheck();
    void prsTBLEdit();

    std::array<vek::ui::NumericEntry*, vek::kKanriFieldCount> boxes_{};
    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
};

} // namespace vek930
