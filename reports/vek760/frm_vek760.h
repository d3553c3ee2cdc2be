#pragma once

// The special-duty allowance count summary window "特殊勤務手当回数集計表印刷":
// no choices; F6 印刷 prints the summary of the fiscal year of the management
// record, F10 終了 ends. Start (openTables): the database, the fiscal year from
// SKKANRI, SKKAISU opened on that year (kept open until F10); without the
// management record or without any count of the year the program says
// "該当するデータが登録されていません。" and ends.

#include "db_access.h"
#include "report_window.h"

#include <QLabel>

namespace vek760 {

class frmVek760 : public vek::ui::ReportWindow {
    Q_OBJECT
public:
    explicit frmVek760(QWidget* parent = nullptr);

    // The fiscal year read at start.
    int gNendo() const { return nendo_; }

    QLabel* Label1 = nullptr;

protected:
    void openTables() override;
    vek::ReportRun runWork() override;
    void closeTables() override;

private:
    void prsDbOpen();
    void prsDbClose();
    void prsKanriOpen();
    void prsKanriClose();
    void prsKaisuOpen();
    void prsKaisuClose();
    [[noreturn]] void endForNoData();

    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess kaisu_;
    int nendo_ = 0;
};

} // namespace vek760
