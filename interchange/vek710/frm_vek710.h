#pragma once

// The finance export window "財務会計用フロッピー作成": the selection frame (output
// kind, month, fiscal year, the two dates, sequence and account numbers, special
// execution code, drive) and the finance code frame, over F10 終了 and F12 実行.
//
// Start: the main database and the management and staff tables, then the
// defaults, then the drive list; only then the window is shown.
// F12 checks the entries, stores the finance codes in the management record,
// sums the chosen records and builds the file, and only then tests the medium,
// asks before emptying a used one and writes QALVRIN.CSV (complete or absent);
// after a written file the program ends.

#include "finance_data.h"
#include "finance_file.h"
#include "finance_work.h"

#include "date_entry.h"
#include "medium_run_window.h"
#include "numeric_entry.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace vek710 {

// The window's caption, also the title of its messages.
QString caption();

class frmVek710 : public vek::ui::MediumRunWindow {
    Q_OBJECT
public:
    explicit frmVek710(QWidget* parent = nullptr);

    // The date of the file's lines (today unless a test gives another).
    void setToday(Today today) { today_ = std::move(today); }

    // Selection frame (fraSelect, with the drive list at its end).
    QComboBox* cboOutKbn = nullptr;
    vek::ui::YearMonthEntry* dayNENGET = nullptr;
    vek::ui::YearEntry* dayNENDO = nullptr;
    vek::ui::DateEntry* daySyorid = nullptr;
    vek::ui::DateEntry* dayKijitu = nullptr;
    vek::ui::NumericEntry* numSEQNO = nullptr;
    vek::ui::NumericEntry* numKOZA = nullptr;
    QLineEdit* txtTOKU = nullptr;
    // Finance code frame.
    QFrame* fraSet = nullptr;
    vek::ui::NumericEntry* numZFKBN1 = nullptr;
    vek::ui::NumericEntry* numZFKBN2 = nullptr;
    vek::ui::NumericEntry* numZFKYU = nullptr;
    vek::ui::NumericEntry* numZFSYO = nullptr;
    vek::ui::NumericEntry* numZFSAG = nullptr;
    vek::ui::NumericEntry* numZFSYA = nullptr;
    vek::ui::NumericEntry* numZFKOYO = nullptr;
    QLineEdit* txtZFHAITO = nullptr;
    QLineEdit* txtZFSAI = nullptr;

    // Era settings of the date controls and every default.
    void prsDSP001();
    // The entry checks; true when all pass and the selection finds records.
    bool prfCHK001();
    // The export run; true when the file was written.
    bool prfFPDOUT();
    // Stores the nine finance codes in the management record.
    void prsKanriUp();

protected:
    // The management and staff tables (a missing management record ends the
    // program), then the defaults.
    void openTables() override;
    void closeTables() override;
    bool checkBeforeRun() override { return prfCHK001(); }
    bool runWork() override { return prfFPDOUT(); }

private:
    void buildSelectFrame();
    void buildSetFrame();
    bool prfOpenSKSYKEI();
    void prsCloseSKSYKEI();
    // Sums the chosen records; a message when the run has to stop (the process
    // ends itself on an invalid department code or too many departments).
    std::optional<QString> prsWorkEdit(const OutputKind& kind);
    ExportEntries entries() const;
    vek::FinanceCodes codes() const;
    bool stopRun(const std::optional<QString>& message);

    FinanceData data_;
    FinanceWork work_;
    Today today_ = &QDate::currentDate;
};

} // namespace vek710
