#pragma once

// The main window of a report program: the program's selection controls in
// body(), F6 印刷 and F10 終了 along the bottom (and a program's own keys, such
// as F1 切替 of the statements). The base runs the print; a program supplies its
// choices, its report body and what it closes at the end.
//
// F6 printAction:
//   checkBeforeRun(); stop on false (it said why and put the focus on the field).
//   With the wait window (titled with the caption, this window disabled):
//     runWork() writes OVL.TMP through the print command file writer
//     (print_command_file.h, writeReportText of print_layout.h) and gives its
//     vek::ReportRun (report_run.h):
//       Written          the print component prints the file:
//                        printOvlFile(programId, caption, overlayForm());
//       NoData           "該当するデータが登録されていません。" (exclamation);
//       FileFailure      the writer's failure, "印刷を中止します。" (critical);
//       DatabaseFailure  the status check: the fatal database message, the end.
//   Then pending messages run and afterPrint(run) follows (the focus, say).
// Start: gnsStart() = openTables() (the database, the tables, the lists).
// F10 endAction: closeTables(), then the process ends.
//
//   class frmVek760 : public vek::ui::ReportWindow {
//   public:
//       frmVek760() : ReportWindow(QStringLiteral("Vek760"), QStringLiteral("Vek760p.ovl")) {
//           setWindowTitle(QStringLiteral("特殊勤務手当回数集計表印刷"));
//           … controls in body() …
//           setKeys(reportKeys());   // a program's own keys: reportKeys({{vek::PfF1, vek::kPfSwitch, [this] { … }}})
//       }
//   protected:
//       void openTables() override;                                // database and tables
//       vek::ReportRun runWork() override;                         // the report body
//       void closeTables() override;                               // tables, then the database
//   };

#include "pf_key_window.h"
#include "report_run.h"

#include <QString>

#include <vector>

namespace vek::ui {

class ReportWindow : public PfKeyWindow {
    Q_OBJECT
public:
    // programId and overlayForm: the first and third text handed to the print
    // component ("" = no overlay form).
    explicit ReportWindow(QString programId, QString overlayForm = {}, QWidget* parent = nullptr);

    // The start: openTables().
    void gnsStart() override;

    virtual void printAction(); // F6
    virtual void endAction();   // F10

    // The outcome of the last F6 that got past the checks.
    const vek::ReportRun& lastRun() const { return lastRun_; }

protected:
    // The window's key rows: the program's own keys (rows of key, caption and
    // action), then F6 印刷 and F10 終了. Declare them with setKeys(reportKeys())
    // once the controls exist; every other key stays blank and off.
    std::vector<PfKey> reportKeys(std::vector<PfKey> programKeys = {});

    // What the program fills in.
    // The start: the database, the tables and the lists (failures end the program).
    virtual void openTables() {}
    // The checks of the choices before the wait window (and what must happen
    // before it); false: the print stops (say why, put the focus on the field).
    virtual bool checkBeforeRun() { return true; }
    // The report body: writes OVL.TMP through the writer; runs in the wait window.
    virtual vek::ReportRun runWork() = 0;
    // The overlay form of the run just written (the one given to the constructor).
    virtual QString overlayForm() const { return overlayForm_; }
    // After the wait window is gone (also after no data or a failure).
    virtual void afterPrint(const vek::ReportRun& run) {}
    // F10: the tables, then the database (failures end the program).
    virtual void closeTables() = 0;

private:
    void showOutcome(const vek::ReportRun& run);

    QString programId_;
    QString overlayForm_;
    vek::ReportRun lastRun_;
};

} // namespace vek::ui
