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
#include "pf_key_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTableWidget>

namespace vek810 {

class frmVek810 : public vek::ui::PfKeyWindow {
    Q_OBJECT
public:
    explicit frmVek810(QWidget* parent = nullptr);
    ~frmVek810() override;

    static QString caption() { return QStringLiteral("送付用計算結果データ自動入力"); }

    // The start before the window is shown: the database and the four tables (a
    // missing management record ends the program), the window's load (era,
    // processing month, grid) and the drive list (no removable drive ends the
    // program); once shown, the focus goes to the drive list.
    vek::ui::StartOrder startOrder() const override { return vek::ui::StartOrder::OpenBeforeShow; }
    void gnsStart() override;
    void gnsShown() override { cboDriveList->setFocus(); }

    QFrame* fraSelect = nullptr;
    QLabel* lblDrive = nullptr;
    QComboBox* cboDriveList = nullptr;
    vek::ui::YearMonthEntry* dt2Syorid = nullptr;
    QComboBox* cboKyusyu = nullptr;
    QFrame* fraGrid = nullptr;
    QLabel* lblSyozk = nullptr;
    QTableWidget* griKekka = nullptr;

    // F10 and F12.
    void prsPf09();
    void prsPf11();

    // Grid rows below the title row, and the text of a cell (row 1 = first line).
    int resultRows() const { return griKekka->rowCount(); }
    QString cell(int row, int column) const;
    // Width of the grid in twips (10125, or 10365 once it scrolls).
    int gridWidthTwips() const { return gridWidthTwips_; }
    // The grid row at the top of the view (1 = first line).
    int topRow() const;

private:
    void prsDataOpen();
    void prsTableOpen();
    void prsDataClose();
    void formLoad();
    void prsGridInit();
    void prsFPDIN();
    void setGridWidth(int twipsWidth);
    void writeRow(int n, const RowTexts& texts);

    int gridWidthTwips_ = 0;

    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syoku_;
    vek::clsTbAccess syozk_;
    vek::clsTbAccess sykei_;
};

} // namespace vek810
