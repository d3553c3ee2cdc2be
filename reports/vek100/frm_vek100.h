#pragma once

// The window "給料及び諸給与支給内訳明細書印刷" of vek100: the processing month, the
// staff group (月額者 / 日額者) and the block list, over the keys
//   F1 切替 (invert the selection), F6 印刷 (print the chosen blocks), F10 終了.
// The focus goes back to the block list after every F6.
// It holds the database and the tables SKKANRI, SKSYOZK, SKBLOCK and SKSYOKU
// from start-up to F10; the list and its selection stay for several print runs.

#include "block_table.h"
#include "pay_kind.h"
#include "statement_report.h"

#include "db_access.h"
#include "report_window.h"
#include "start_up.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <cstdint>

namespace vek100 {

class frmVek100 : public vek::ui::ReportWindow {
    Q_OBJECT
public:
    explicit frmVek100(std::int16_t payKind, QWidget* parent = nullptr);
    ~frmVek100() override;

    // The entry routine's start: only the command lines "1", "4" and "14" run,
    // with the pay kind they give.
    static bool acceptsArguments(const QStringList& arguments) { return payKindOf(arguments).has_value(); }
    static std::unique_ptr<vek::ui::PfKeyWindow> create()
    {
        return std::make_unique<frmVek100>(*payKindOf(vek::ui::programArguments()));
    }

    static QString caption() { return QStringLiteral("給料及び諸給与支給内訳明細書印刷"); }
    std::int16_t gPayKind() const { return payKind_; }
    const BlockTable& blockTable() const { return blocks_; }

    QLabel* lblShori = nullptr;
    QGroupBox* fraKyuKbn = nullptr;
    QRadioButton* optGetugaku = nullptr;
    QRadioButton* optNichigaku = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* lstMain = nullptr;

    // F1 (F6 and F10 are the report window's).
    void prsPf00();

protected:
    void openTables() override { prsOpenSet(); }
    bool checkBeforeRun() override;
    vek::ReportRun runWork() override;
    QString overlayForm() const override;
    void afterPrint(const vek::ReportRun& run) override;
    void closeTables() override;

private:
    void prsOpenSet();
    void prsDbOpen();
    void prsDbClose();
    void prsTbOpen();
    void prsTbClose();
    void prsSksykeiChek();
    void prsTBLRead();
    QString prfReadSyoz(std::int16_t firstDepartment, std::int16_t departmentCount);
    bool prfPrtchek() const;
    StatementTexts loadStatementTexts();
    vek::Amount processingMonth() const;

    const std::int16_t payKind_;
    BlockTable blocks_{};

    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syozk_;
    vek::clsTbAccess block_;
    vek::clsTbAccess syoku_;
};

} // namespace vek100
