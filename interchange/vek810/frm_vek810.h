#pragma once

// The calculation result import window "送付用計算結果データ自動入力": the
// selection frame (removable drive, payment month, pay type), the department of
// the line being checked and the result grid, over F10 終了 and F12 実行.
// F12 imports GKSYKEI.csv of the chosen drive: one grid row per line, stored
// lines with an empty result; the whole file is one transaction. The window
// stays open for the next file. The database and its four tables are opened
// before the window is shown and stay open until F10.

#include "result_import.h"

#include "date_entry.h"
#include "db_access.h"
#include "medium_run_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTableWidget>

namespace vek810 {

class frmVek810 : public vek::ui::MediumRunWindow {
    Q_OBJECT
public:
    explicit frmVek810(QWidget* parent = nullptr);
    ~frmVek810() override;

    static QString caption() { return QStringLiteral("送付用計算結果データ自動入力"); }

    vek::ui::YearMonthEntry* dt2Syorid = nullptr;
    QComboBox* cboKyusyu = nullptr;
    QFrame* fraGrid = nullptr;
    QLabel* lblSyozk = nullptr;
    QTableWidget* griKekka = nullptr;

    // Grid rows below the title row, and the text of a cell (row 1 = first line).
    int resultRows() const { return griKekka->rowCount(); }
    QString cell(int row, int column) const;
    // Width of the grid in twips (10125, or 10365 once it scrolls); columns widened
    // for a longer text add their growth to it on screen.
    int gridWidthTwips() const { return gridWidthTwips_; }
    // The grid row at the top of the view (1 = first line).
    int topRow() const;

protected:
    // The start after the database is open: the four tables (a missing
    // management record ends the program), then the window's load (era,
    // processing month, grid).
    void openTables() override;
    void closeTables() override;
    // The month and the pay type are chosen.
    bool checkBeforeRun() override;
    // One import; the program stays open for the next file.
    bool runWork() override
    {
        prsFPDIN();
        return false;
    }

private:
    void formLoad();
    void prsGridInit();
    void prsFPDIN();
    void setGridWidth(int twipsWidth);
    void writeRow(int n, const RowTexts& texts);

    int gridWidthTwips_ = 0;

    vek::clsTbAccess kanri_;
    vek::clsTbAccess syoku_;
    vek::clsTbAccess syozk_;
    vek::clsTbAccess sykei_;
};

} // namespace vek810
