#pragma once

// The staff master list window "職員マスタリスト印刷": the order (staff code or
// kana name), the start and end staff member, the resident tax deduction month;
// F6 印刷 prints the list of the range, F10 終了 ends. The window can print any
// number of times.
//
// Start (openTables): the database; the staff table (no staff: the program ends),
// the department table (kept open for the department names); both staff lists
// read in code and in kana order; the appointment reason abbreviations; the
// management record (missing: the program ends); the deduction month preset to
// the processing month's own month.

#include "db_access.h"
#include "report_window.h"
#include "staff_choices.h"
#include "staff_master_report.h"

#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QStringList>

#include <array>

namespace vek915 {

class frmVek915 : public vek::ui::ReportWindow {
    Q_OBJECT
public:
    explicit frmVek915(QWidget* parent = nullptr);

    // The start (0) and end (1) staff list.
    QComboBox* cboCode(int index) const { return cboCode_[index == 0 ? 0 : 1]; }
    // The 7-digit codes of the items of both staff lists.
    const QStringList& lstCode() const { return lstCode_; }
    // The appointment reason abbreviation n (1 to 8).
    QString hatjiuName(int n) const { return input_.reasonAbbrev[static_cast<std::size_t>(n)]; }

    QFrame* fraJyoken = nullptr;
    QFrame* fraTuki = nullptr;
    QFrame* fraHani = nullptr;
    QRadioButton* optCode = nullptr;
    QRadioButton* optKna = nullptr;
    QComboBox* cboTuki = nullptr;

protected:
    void openTables() override;
    bool checkBeforeRun() override;
    vek::ReportRun runWork() override;
    void closeTables() override;

private:
    void buildScreen();
    void prsDbOpen();
    std::int64_t prsSyokuOpen(StaffOrder order);
    void prsSyokuReopen(StaffOrder order);
    void prsSyozkOpen();
    void prsDummyListSet();
    void prsCodeListSet(StaffOrder order);
    void prsHatjiuNameSet();
    void prsReadKanri();

    vek::clsDbAccess db_;
    vek::clsTbAccess syoku_;
    vek::clsTbAccess syozk_;
    std::array<QComboBox*, 2> cboCode_{};
    std::array<QList<StaffChoice>, 2> choices_; // code order, kana order
    QStringList lstCode_;
    ListInput input_;
};

} // namespace vek915
