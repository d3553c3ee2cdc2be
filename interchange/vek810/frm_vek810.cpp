/*
 * Reads a pay result file from a removable medium and stores it into the staff tables, showing one
 * grid row per line. The user picks a pay month and a pay class; openTables opens the management,
 * staff, department and SKSYKEI tables, and formLoad fills the month from the management record.
 * prsFPDIN checks the medium, reads and checks the whole file, then passes each line to
 * ResultImport inside one transaction. It writes each outcome as the next grid row and shows the
 * department an outcome names. gridWidthTwips_ holds the base grid width shared by prsGridInit,
 * setGridWidth and writeRow, so that widened columns and the scrolling width survive later rows.
 */
#include "frm_vek810.h"

#include "result_columns.h"
#include "result_file.h"
#include "result_line.h"

#include "column_fit.h"
#include "cp932_text.h"
#include "dao_status_check.h"
#include "drive_list.h"
#include "form_layout.h"
#include "management_record.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "pf_key_captions.h"
#include "removable_media.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "table_open.h"
#include "transaction.h"
#include "wait_window.h"

#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vek810 {

using vek::Amount;
using vek::MsgIcon;

namespace {

// Widths are in twips and go through vek::twips. The wider value replaces the base width once rows
// pass kRowsInView.
constexpr int kGridWidth = 10125;
constexpr int kScrollingGridWidth = 10365;
constexpr int kRowHeight = 315;
// Rows kept in view: from the 17th line on, the view follows the newest row.
constexpr int kRowsInView = 16;

// One grid column's title, its width in twips and the alignment of its title and cells.
struct GridColumn {
    const char16_t* title;
    int width;
    Qt::Alignment alignment;
};

const GridColumn kColumns[] = {
    {u"№", 600, Qt::AlignHCenter},          {u"職　番", 1020, Qt::AlignHCenter},
    {u" 氏　　　名", 2400, Qt::AlignLeft}, // the title only; names keep the default
    {u" 給 与 種 別", 3000, Qt::AlignLeft}, {u" 処　理　結　果", 3000, Qt::AlignLeft},
};

} // namespace

frmVek810::frmVek810(QWidget* parent)
    : MediumRunWindow(caption(), QStringLiteral("frmVek810"), Database::Stores, parent)
{
    setKeyPressOrder(vek::ui::KeyPressOrder::FocusThenMessages);
    bodyLayout()->setContentsMargins(8, 4, 8, 4);

    fraSelect->setFrameShape(QFrame::StyledPanel);
    QGridLayout* select = selectGrid();
    cboDriveList->setMinimumWidth(vek::twips(3000));
    cboDriveList->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    dt2Syorid = new vek::ui::YearMonthEntry(fraSelect);
    dt2Syorid->setObjectName(QStringLiteral("dt2Syorid"));
    cboKyusyu = new QComboBox(fraSelect);
    cboKyusyu->setObjectName(QStringLiteral("cboKyusyu"));
    cboKyusyu->addItem(QStringLiteral("1:月例給与"), 1);
    cboKyusyu->addItem(QStringLiteral("2:期末勤勉"), 2);
    cboKyusyu->addItem(QStringLiteral("3:差　額"), 3);
    // No pay class starts chosen, so checkBeforeRun refuses a run until one is picked.
    cboKyusyu->setCurrentIndex(-1);
    select->addWidget(vek::ui::captionLabel(QStringLiteral("支　給　年　月"), fraSelect), 1, 0);
    select->addWidget(dt2Syorid, 1, 1, Qt::AlignLeft);
    select->addWidget(vek::ui::captionLabel(QStringLiteral("給　与　種　別"), fraSelect), 2, 0);
    select->addWidget(cboKyusyu, 2, 1, Qt::AlignLeft);

    fraGrid = new QFrame(this->body());
    fraGrid->setObjectName(QStringLiteral("fraGrid"));
    fraGrid->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(fraGrid);
    grid->addWidget(vek::ui::captionLabel(QStringLiteral("所　　　　　属"), fraGrid), 0, 0);
    lblSyozk = new QLabel(fraGrid);
    lblSyozk->setObjectName(QStringLiteral("lblSyozk"));
    lblSyozk->setFrameShape(QFrame::Panel);
    lblSyozk->setFrameShadow(QFrame::Sunken);
    lblSyozk->setMinimumWidth(vek::twips(4000));
    grid->addWidget(lblSyozk, 0, 1, Qt::AlignLeft);
    griKekka = new QTableWidget(fraGrid);
    griKekka->setObjectName(QStringLiteral("griKekka"));
    griKekka->setColumnCount(static_cast<int>(std::size(kColumns)));
    griKekka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griKekka->setSelectionMode(QAbstractItemView::NoSelection);
    griKekka->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    griKekka->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    griKekka->verticalHeader()->hide();
    griKekka->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    griKekka->horizontalHeader()->setFixedHeight(vek::twips(kRowHeight));
    // The height holds the header and seventeen row heights, plus the frame on both edges.
    griKekka->setFixedHeight(vek::twips(kRowHeight) * (kRowsInView + 2) + 2 * griKekka->frameWidth());
    for (int c = 0; c < griKekka->columnCount(); ++c) {
        auto* title = new QTableWidgetItem(QString::fromUtf16(kColumns[c].title));
        title->setTextAlignment(kColumns[c].alignment | Qt::AlignVCenter);
        griKekka->setHorizontalHeaderItem(c, title);
    }
    grid->addWidget(griKekka, 1, 0, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    bodyLayout()->insertWidget(1, fraGrid);
    // Sets the column widths and the base grid width before the window is first shown.
    prsGridInit();
}

frmVek810::~frmVek810() = default;

// The management record is opened first, and formLoad runs last because it reads the processing
// month from it.
void frmVek810::openTables()
{
    // The processing month comes from the management record; without it the program ends.
    vek::ui::openManagementOrEnd(kanri_, database(), *this);
    vek::ui::openTableOrEnd(syoku_, database(), QStringLiteral("SKSYOKU"), QString(), QStringLiteral("SYOKCD"));
    vek::ui::openTableOrEnd(syozk_, database(), QStringLiteral("SKSYOZK"), QString(), QStringLiteral("SYOZOK"));
    vek::ui::openTableOrEnd(sykei_, database(), QStringLiteral("SKSYKEI"), QString(), QStringLiteral("SYOKCD"));
    formLoad();
}

void frmVek810::closeTables()
{
    vek::ui::closeTablesOrEnd({&kanri_, &syozk_, &syoku_, &sykei_});
}

// The newest era is given to the month entry before its value is set.
void frmVek810::formLoad()
{
    vek::ui::giveNewestEra({dt2Syorid});
    dt2Syorid->SetValue(vek::managementRecordOf(kanri_).processingMonth);
    prsGridInit();
}

// Clears all rows and restores every column to its kColumns width, undoing any widening. The base
// grid width is set only after that, so setGridWidth adds nothing extra.
void frmVek810::prsGridInit()
{
    griKekka->setRowCount(0);
    for (int c = 0; c < griKekka->columnCount(); ++c) {
        griKekka->setColumnWidth(c, vek::twips(kColumns[c].width));
    }
    setGridWidth(kGridWidth);
    lblSyozk->setText(QString());
}

// Stores the base width so that writeRow can apply it again after a widening. Each column's gain
// over its kColumns width is added; a column 30 pixels wider makes the grid 30 pixels wider.
void frmVek810::setGridWidth(int twipsWidth)
{
    gridWidthTwips_ = twipsWidth;
    // Columns widened for a longer text widen the grid by as much.
    int widened = 0;
    for (int c = 0; c < griKekka->columnCount(); ++c) {
        widened += griKekka->columnWidth(c) - vek::twips(kColumns[c].width);
    }
    griKekka->setFixedWidth(vek::twips(twipsWidth) + widened);
}

// Rows count from 1; a cell with no item gives empty text.
QString frmVek810::cell(int row, int column) const
{
    const QTableWidgetItem* item = griKekka->item(row - 1, column);
    return item ? item->text() : QString();
}

// The scroll bar moves one row per step, so its value plus 1 is the first visible row's number.
int frmVek810::topRow() const
{
    return griKekka->verticalScrollBar()->value() + 1;
}

// n is the next 1-based row number. Setting the count to n adds that one row, and the row is
// filled with its number and the outcome's four texts.
void frmVek810::writeRow(int n, const RowTexts& texts)
{
    griKekka->setRowCount(n);
    griKekka->setRowHeight(n - 1, vek::twips(kRowHeight));
    const QString values[] = {QString::number(n), texts.code, texts.name, texts.month, texts.result};
    for (int c = 0; c < griKekka->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(values[c]);
        // Column 2 items keep the default alignment; only its title is aligned left.
        if (c != 2) {
            item->setTextAlignment(kColumns[c].alignment | Qt::AlignVCenter);
        }
        griKekka->setItem(n - 1, c, item);
    }
    bool widened = false;
    for (int c = 0; c < griKekka->columnCount(); ++c) {
        // The call comes before ||, so every column is checked even after one has been widened.
        widened = vek::ui::widenColumnFor(*griKekka, c, values[c]) || widened; // a text is never cut
    }
    if (widened) {
        setGridWidth(gridWidthTwips_);
    }
    // With n = 20 the range becomes 0 to 3 and the value 3, so rows 4 to 20 fill the seventeen
    // rows the grid height holds.
    if (n > kRowsInView) {
        // The newest row stays in view.
        setGridWidth(kScrollingGridWidth);
        griKekka->verticalScrollBar()->setRange(0, n - kRowsInView - 1);
        griKekka->verticalScrollBar()->setValue(n - kRowsInView - 1);
    }
}

// A month of zero or less, or no chosen pay class, gives a message and moves the focus to that
// field.
bool frmVek810::checkBeforeRun()
{
    if (dt2Syorid->GetValue() <= Amount()) {
        message(QStringLiteral("支給年月の入力に誤りがあります"), MsgIcon::Exclamation);
        dt2Syorid->setFocus();
        return false;
    }
    if (cboKyusyu->currentIndex() < 0) {
        message(QStringLiteral("給与種別が選択されていません"), MsgIcon::Exclamation);
        cboKyusyu->setFocus();
        return false;
    }
    return true;
}

void frmVek810::prsFPDIN()
{
    // The choices stay locked while the file is read and stored.
    fraSelect->setEnabled(false);
    const QString drive = chosenDrive();
    QString path;
    if (!prfMediumReady(drive)
        || !prfMediumHolds(
            drive, QString::fromUtf16(kResultFileName),
            {QStringLiteral("送付用フロッピーではありません。"), caption(), MsgIcon::Exclamation, vek::MsgButtons::Ok},
            &path)) {
        return;
    }

    // Every line of the run shows the chosen month, so its era is taken once.
    RunChoice choice;
    // The month is stored as yyyymm. Its first day, for example 202604 × 100 + 1 = 20260401, is
    // the date whose era is looked up.
    choice.month = static_cast<int>(dt2Syorid->GetValue().floorInt());
    choice.payClass = cboKyusyu->currentData().toInt();
    choice.eraDate = vek::ui::prfEraDate(Amount::fromInt(std::int64_t{choice.month} * 100 + 1));
    choice.eraName = vek::nameTable().gWarekiKJ;

    ResultFile file;
    {
        // The wait window lasts only for this block, so the refusal message below appears after it
        // closes. The grid is cleared before the file is read.
        vek::ui::WaitGuard wait(this);
        prsGridInit();
        // The whole file is read and checked before anything is stored: a file
        // that is refused stores nothing and begins no transaction.
        file = readResultFile(path);
        if (file.ok()) {
            // Every line is stored inside one transaction on the staff table and committed only
            // after the last line. Each status goes through checkOrEnd.
            vek::Transaction tx(database(), syoku_);
            vek::ui::checkOrEnd(tx.status());
            ResultImport import(syoku_, syozk_, sykei_);
            int n = 0;
            for (const QString& line : std::as_const(file.lines)) {
                // Lets the window repaint between lines, so the rows appear as they are written.
                vek::ui::processEvents();
                ++n;
                const LineOutcome out = import.prfRecEdit(line, choice);
                vek::ui::checkOrEnd(out.status);
                // The department label changes only when an outcome names a department, so it
                // keeps the last one shown.
                if (out.department) {
                    lblSyozk->setText(*out.department);
                }
                writeRow(n, out.row);
            }
            vek::ui::checkOrEnd(tx.commit());
        }
    }
    vek::ui::processEvents();
    // A refused file shows its fault together with a note that the result data was not taken in.
    if (!file.ok()) {
        message(vek::twoPartText(file.fault, QStringLiteral("計算結果データは取り込んでいません。")),
                MsgIcon::Exclamation);
    }
    fraSelect->setEnabled(true);
}

} // namespace vek810
