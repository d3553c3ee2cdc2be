/*
 * Builds the staff master list window and keeps its tables and choices in step with the report.
 * openTables opens the database, the staff and department tables, reads both staff lists, the
 * appointment reason abbreviations and the management record, then presets the deduction month.
 * checkBeforeRun validates the month and the range and reopens the staff table in the shown order.
 * runWork gathers the month, today's date and the two range codes and prints. choices_, lstCode_
 * and input_ carry state from start to every print.
 */
#include "frm_vek915.h"

#include "dao_status_check.h"
#include "form_layout.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "pf_key_captions.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "table_open.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vek915 {

using vek::ui::captionLabel;
using vek::ui::checkOrEnd;
using vek::ui::titledFrame;

namespace {

const QString kCaption = QStringLiteral("職員マスタリスト印刷");
const QString kMsgNoStaff = QStringLiteral("該当データが登録されていません。");
const QString kMsgNoKanri = QStringLiteral("管理マスタがありません。");
const QString kMsgNoMonth = QStringLiteral("住民税控除月が選択されていません。");
const QString kMsgRange = QStringLiteral("開始職員が終了職員より後の職員になっています。");

} // namespace

frmVek915::frmVek915(QWidget* parent) : ReportWindow(QString::fromUtf16(kProgramId), QString(), parent)
{
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("frmVek915"));
    buildScreen();

    setKeys(reportKeys());

    vek::prsDaoNameSet(QStringLiteral("VEK.dat"), QStringLiteral("SKSYOKU"), QStringLiteral("Vek915"));
}

void frmVek915::buildScreen()
{
    setBodySize(vek::twipsSize(8400, 3600));
    auto* outer = new QVBoxLayout(body());
    outer->setContentsMargins(24, 16, 24, 16);
    outer->setSpacing(16);

    auto* top = new QHBoxLayout();
    QHBoxLayout* inner = nullptr;
    fraJyoken = titledFrame(QStringLiteral("fraJyoken"), QStringLiteral("印刷条件"), body(), inner);
    optCode = new QRadioButton(QStringLiteral("職員コード"), fraJyoken);
    optCode->setObjectName(QStringLiteral("optCode"));
    optKna = new QRadioButton(QStringLiteral("５０音順"), fraJyoken);
    optKna->setObjectName(QStringLiteral("optKna"));
    optCode->setChecked(true);
    inner->addWidget(optCode);
    inner->addWidget(optKna);
    top->addWidget(fraJyoken, 2);

    fraTuki = titledFrame(QStringLiteral("fraTuki"), QStringLiteral("住民税控除月"), body(), inner);
    cboTuki = new QComboBox(fraTuki);
    cboTuki->setObjectName(QStringLiteral("cboTuki"));
    cboTuki->addItems(deductionMonthItems());
    // Index -1 leaves no month chosen. openTables presets one, and a list with none fails
    // checkBeforeRun.
    cboTuki->setCurrentIndex(-1);
    inner->addWidget(cboTuki);
    top->addWidget(fraTuki, 1);
    outer->addLayout(top);

    fraHani = titledFrame(QStringLiteral("fraHani"), QStringLiteral("印刷範囲"), body(), inner);
    auto* range = new QGridLayout();
    for (int i = 0; i < 2; ++i) {
        cboCode_[static_cast<std::size_t>(i)] = new QComboBox(fraHani);
        cboCode_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("cboCode%1").arg(i));
        cboCode_[static_cast<std::size_t>(i)]->setMinimumContentsLength(16);
    }
    range->addWidget(captionLabel(QStringLiteral("開　始"), fraHani), 0, 0);
    range->addWidget(captionLabel(QStringLiteral("終　了"), fraHani), 0, 2);
    range->addWidget(cboCode_[0], 1, 0);
    range->addWidget(captionLabel(QStringLiteral("～"), fraHani), 1, 1);
    range->addWidget(cboCode_[1], 1, 2);
    inner->addLayout(range);
    outer->addWidget(fraHani);
    outer->addStretch(1);

    // Choosing an order refills both lists in that order (the range becomes all staff).
    connect(optCode, &QRadioButton::clicked, this, [this] { prsCodeListSet(StaffOrder::Code); });
    connect(optKna, &QRadioButton::clicked, this, [this] { prsCodeListSet(StaffOrder::Kana); });
}

void frmVek915::openTables()
{
    prsDbOpen();
    // The staff table is opened in code order first; zero records ends the program before anything
    // else is read.
    if (prsSyokuOpen(StaffOrder::Code) == 0) {
        message(kMsgNoStaff, vek::MsgIcon::Exclamation);
        vek::ui::endProcess(0);
    }
    // A department table with no records only draws a warning. Start continues with that table
    // open.
    prsSyozkOpen();
    // prsDummyListSet needs the staff table open, and prsCodeListSet needs choices_ filled, so
    // these calls keep this order.
    prsDummyListSet();
    prsCodeListSet(StaffOrder::Code);
    prsHatjiuNameSet();
    prsReadKanri();
    // The processing month's last two digits pick the item. For example, 202605 gives month 5 and
    // item 11 (５月), and 202606 gives item 0.
    cboTuki->setCurrentIndex(deductionMonthIndex(monthOfProcessingMonth(input_.kanri.processingMonth)));
}

void frmVek915::prsDbOpen()
{
    vek::ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
}

std::int64_t frmVek915::prsSyokuOpen(StaffOrder order)
{
    return vek::ui::openTableOrEnd(syoku_, db_, QStringLiteral("SKSYOKU"), QString(), staffOrderText(order));
}

void frmVek915::prsSyokuReopen(StaffOrder order)
{
    vek::ui::closeTablesOrEnd({&syoku_});
    prsSyokuOpen(order);
}

void frmVek915::prsSyozkOpen()
{
    if (vek::ui::openTableOrEnd(syozk_, db_, QStringLiteral("SKSYOZK"), QString(), QStringLiteral("SYOZOK")) == 0) {
        message(vek::kMsgDepartmentMissing, vek::MsgIcon::Exclamation);
    }
}

// Both lists come from the staff table in the very order the report walks, so
// that a chosen start member is found before the end member in either order.
void frmVek915::prsDummyListSet()
{
    // Each read walks the table from its first record in the order it was opened with. The table
    // is therefore reopened in kana order between the two reads, and in code order at the end to
    // match the checked radio button.
    checkOrEnd(readStaffChoices(syoku_, StaffOrder::Code, choices_[0]));
    prsSyokuReopen(StaffOrder::Kana);
    checkOrEnd(readStaffChoices(syoku_, StaffOrder::Kana, choices_[1]));
    prsSyokuReopen(StaffOrder::Code);
}

void frmVek915::prsCodeListSet(StaffOrder order)
{
    // Refilling resets the range to the whole list: start on the first item and end on the last.
    // With no staff, both lists stay empty and unselected.
    lstCode_.clear();
    for (QComboBox* box : cboCode_) {
        box->clear();
    }
    for (const StaffChoice& choice : choices_[order == StaffOrder::Code ? 0 : 1]) {
        lstCode_.append(choice.code);
        for (QComboBox* box : cboCode_) {
            box->addItem(choice.text);
        }
    }
    if (lstCode_.isEmpty()) {
        return;
    }
    cboCode_[0]->setCurrentIndex(0);
    cboCode_[1]->setCurrentIndex(cboCode_[1]->count() - 1);
}

void frmVek915::prsHatjiuNameSet()
{
    vek::ui::prsNameLoad(3);
    // Name table entries 0 to 7 become abbreviations 1 to 8, each cut to its first three
    // characters. Slot 0 of reasonAbbrev is not filled here.
    for (int n = 1; n <= 8; ++n) {
        input_.reasonAbbrev[static_cast<std::size_t>(n)] =
            vek::nameTable().gNameTbl[static_cast<std::size_t>(n - 1)].left(3);
    }
}

void frmVek915::prsReadKanri()
{
    const KanriRead read = vek915::prsReadKanri(db_);
    checkOrEnd(read.status);
    // A failing read status ends the program through checkOrEnd. A missing record shows its own
    // message and ends, so input_.kanri is only ever set from a record that was found.
    if (!read.found) {
        message(kMsgNoKanri, vek::MsgIcon::Exclamation);
        vek::ui::endProcess(0);
    }
    input_.kanri = read.record;
}

bool frmVek915::checkBeforeRun()
{
    if (cboTuki->currentIndex() < 0) {
        cboTuki->setFocus();
        message(kMsgNoMonth, vek::MsgIcon::Exclamation);
        return false;
    }
    // Both lists share one order, so an end index lower than the start index means the end member
    // comes before the start member in the walk.
    if (cboCode_[1]->currentIndex() < cboCode_[0]->currentIndex()) {
        cboCode_[0]->setFocus();
        message(kMsgRange, vek::MsgIcon::Exclamation);
        return false;
    }
    // The staff table in the order of the lists, so that the walk meets the range as shown.
    prsSyokuReopen(optCode->isChecked() ? StaffOrder::Code : StaffOrder::Kana);
    return true;
}

vek::ReportRun frmVek915::runWork()
{
    vek::ui::prsNameLoad(4); // the eras of the printed dates
    input_.deductionIndex = cboTuki->currentIndex();
    const QDate today = QDate::currentDate();
    // Today is stored as yyyymmdd, year*10000 + month*100 + day, so the 4th of July ends in 0704.
    input_.today = vek::Amount::fromInt(today.year() * 10000 + today.month() * 100 + today.day());
    // value gives an empty code for an index outside lstCode_, such as -1 when the lists are
    // empty. left(7) keeps at most seven characters.
    return prsListPrint(syoku_, syozk_, input_, lstCode_.value(cboCode_[0]->currentIndex()).left(7),
                        lstCode_.value(cboCode_[1]->currentIndex()).left(7));
}

void frmVek915::closeTables()
{
    vek::ui::closeTablesOrEnd({&syoku_, &syozk_});
    vek::ui::closeDatabaseOrEnd(db_);
}

} // namespace vek915
