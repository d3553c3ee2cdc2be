#pragma once

// The window "住民税集計表印刷": finance offices 1 to 8 (at most seven), school
// groups (全体, 小学校, 中学校), the period of one to twelve months and
// "期間合計のみ". F6 印刷 checks the choices, totals the resident tax of the
// staff master over the period and prints the summary; F10 終了 ends. Both
// databases and their tables stay open from the start to F10.

#include "resident_tax_report.h"
#include "resident_tax_totals.h"

#include "date_entry.h"
#include "db_access.h"
#include "report_window.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>

#include <array>
#include <functional>

namespace vek950 {

QString caption();

class frmVek950 : public vek::ui::ReportWindow {
    Q_OBJECT
public:
    // today: the date the summary is made (the system date unless a test gives another).
    explicit frmVek950(std::function<QDate()> today = {}, QWidget* parent = nullptr);
    ~frmVek950() override;

    const ResidentTaxTables& tables() const { return tables_; }
    const TotalSelection& selection() const { return selection_; }
    std::int32_t dataFound() const { return dataFound_; }
    const std::array<QString, kOfficeIndexes>& officeCaptions() const { return captions_; }

    std::array<QCheckBox*, kOfficeIndexes> chkZaimu{}; // 1 to 8
    std::array<QLabel*, kOfficeIndexes> lblZaimu{};
    std::array<QCheckBox*, kGroupIndexes> chkGakkou{}; // 0 to 2
    std::array<QLabel*, kGroupIndexes> lblGakkou{};
    vek::ui::YearMonthEntry* da2Start = nullptr;
    vek::ui::YearMonthEntry* da2End = nullptr;
    QCheckBox* chkKikan = nullptr;
    QLabel* lblKikan = nullptr;

protected:
    void openTables() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool checkBeforeRun() override;
    vek::ReportRun runWork() override;
    void afterPrint(const vek::ReportRun& run) override;
    void closeTables() override;

private:
    void buildScreen();
    void prsEraSet();
    void prsDbTbOpen();
    void prsDbTbClose();
    void prsFormSet();
    void prsCondGet();

    vek::clsDbAccess db_;
    vek::clsDbAccess envDb_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syoku_;
    vek::clsTbAccess cities_;
    std::array<QString, kOfficeIndexes> captions_;
    TotalSelection selection_;
    ResidentTaxTables tables_;
    std::int32_t dataFound_ = 0;
    std::function<QDate()> today_;
};

} // namespace vek950
