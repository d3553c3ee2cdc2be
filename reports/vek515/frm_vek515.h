#pragma once

// The window "社保・雇用未処理資格取得喪失者名簿印刷": the month up to which the
// roster is made, the insurance (社会 or 雇用), entry or exit, and the staff
// range; F6 印刷 prints the roster of the staff whose entry or exit is still
// to be processed, F10 終了 ends. The database and its three tables stay open
// from the start to F10; the window stays for further prints.

#include "roster_report.h"

#include "date_entry.h"
#include "db_access.h"
#include "report_window.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QRadioButton>

#include <array>
#include <functional>

namespace vek515 {

QString caption();

class frmVek515 : public vek::ui::ReportWindow {
    Q_OBJECT
public:
    // today: the date printed in the heading (the system date unless a test gives another).
    explicit frmVek515(std::function<QDate()> today = {}, QWidget* parent = nullptr);
    ~frmVek515() override;

    const RosterNames& names() const { return names_; }

    vek::ui::YearMonthEntry* da1Date = nullptr;
    std::array<QLabel*, 3> lblHoken{};          // 0 the month's label, 1 社会, 2 雇用
    std::array<QRadioButton*, 3> OptFlgHoken{}; // 1 and 2
    std::array<QLabel*, 3> lblKubun{};          // 1 取得, 2 喪失
    std::array<QRadioButton*, 3> OptFlgKubun{}; // 1 and 2
    std::array<QComboBox*, 2> cboCode{};        // start and end member

protected:
    void openTables() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool checkBeforeRun() override;
    vek::ReportRun runWork() override;
    void closeTables() override;

private:
    void buildScreen();
    void prsDbOpen();
    void prsTbOpen();
    void prsNameTableSet();
    void prsSyokuListSet();
    void prsSyokuClose();
    void prsDbClose();

    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syoku_;
    vek::clsTbAccess syozk_;
    RosterNames names_;
    vek::Amount month_; // the month of the print that passed the checks
    std::function<QDate()> today_;
};

} // namespace vek515
