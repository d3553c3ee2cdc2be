/*
 * Builds the finance export window and runs its export. The constructor lays out two frames.
 * openTables loads the tables and then the defaults; prfCHK001 checks the entries and probes
 * whether the selection has records; prfFPDOUT stores the codes, sums the records into work_,
 * builds the lines and only then touches the medium. data_ holds the database, the management
 * record and the payment selection for all of these methods. work_ carries the sums from
 * prsWorkEdit to buildFinanceFile, and today_ dates the file's lines.
 */
#include "frm_vek710.h"

#include "finance_checks.h"

#include "cp932_text.h"
#include "dao_status_check.h"
#include "drive_list.h"
#include "form_layout.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "pf_key_captions.h"
#include "removable_media.h"
#include "shared_messages.h"
#include "table_open.h"
#include "wait_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vek710 {

using vek::Amount;
using vek::MsgAnswer;
using vek::MsgButtons;
using vek::MsgDefault;
using vek::MsgIcon;
using vek::ui::openStatus;

QString caption()
{
    return QStringLiteral("財務会計用フロッピー作成");
}

frmVek710::frmVek710(QWidget* parent)
    : MediumRunWindow(caption(), QStringLiteral("frmVek710"), Database::Stores, parent)
{
    // The management record is written back by every run, so a database that
    // cannot be written is said before anything is typed.
    useDatabase(data_.db());

    // The two frames side by side.
    QBoxLayout* row = bodyLayout();
    // fraSelect and the drive widgets come from the base window, so only the direction, margins
    // and spacing of the existing row are set here.
    row->setDirection(QBoxLayout::LeftToRight);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    buildSelectFrame();
    // buildSetFrame has to run before the insertWidget below, because fraSet stays null until it
    // is created there.
    buildSetFrame();
    row->setAlignment(fraSelect, Qt::AlignTop);
    // Position 1 puts the finance code frame to the right of the selection frame.
    row->insertWidget(1, fraSet, 0, Qt::AlignTop);
}

void frmVek710::openTables()
{
    vek::ui::openManagementOrEnd(data_.kanri(), data_.db(), caption());
    vek::ui::openTableOrEnd(data_.syoku(), data_.db(), QStringLiteral("SKSYOKU"));
    // The defaults read the management record, so they can only be set after the management table
    // is open.
    prsDSP001();
}

void frmVek710::closeTables()
{
    vek::ui::closeTablesOrEnd({&data_.kanri(), &data_.syoku()});
}

void frmVek710::buildSelectFrame()
{
    fraSelect->setFrameShape(QFrame::Box);
    QGridLayout* g = selectGrid();
    g->setColumnStretch(2, 0);
    g->setVerticalSpacing(6);

    cboOutKbn = new QComboBox(fraSelect);
    cboOutKbn->setObjectName(QStringLiteral("cboOutKbn"));
    // The items follow the order of outputKinds(), so the combo's current index is the same number
    // later handed to outputKind().
    for (const OutputKind& kind : outputKinds()) {
        cboOutKbn->addItem(QString::fromUtf8(kind.listText));
    }
    dayNENGET = new vek::ui::YearMonthEntry(fraSelect);
    dayNENGET->setObjectName(QStringLiteral("dayNENGET"));
    dayNENDO = new vek::ui::YearEntry(fraSelect);
    dayNENDO->setObjectName(QStringLiteral("dayNENDO"));
    daySyorid = new vek::ui::DateEntry(fraSelect);
    daySyorid->setObjectName(QStringLiteral("daySyorid"));
    dayKijitu = new vek::ui::DateEntry(fraSelect);
    dayKijitu->setObjectName(QStringLiteral("dayKijitu"));
    numSEQNO = vek::ui::numericBox(QStringLiteral("numSEQNO"), QStringLiteral("000"), 3, fraSelect);
    numKOZA = vek::ui::numericBox(QStringLiteral("numKOZA"), QStringLiteral("00"), 2, fraSelect);
    txtTOKU = vek::ui::textBox(QStringLiteral("txtTOKU"), 4, fraSelect);
    cboDriveList->setMinimumWidth(200);
    cboDriveList->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    vek::ui::makePanelLabel(lblDrive);

    // Each pair is a label and its control; the loop below places them in rows 0 to 7, leaving r
    // at 8 for the drive row.
    const std::pair<const char*, QWidget*> rows[] = {
        {"　作成データ区分", cboOutKbn},   {"　作成対象年月", dayNENGET},   {"　年　　度", dayNENDO},
        {"　兼支出命令年月日", daySyorid}, {"　支　払　期　日", dayKijitu}, {"  他システム連携通番", numSEQNO},
        {"  口座内訳番号", numKOZA},       {"  特別執行コード", txtTOKU},
    };
    int r = 0;
    for (const auto& [label, control] : rows) {
        g->addWidget(vek::ui::panelLabel(QString::fromUtf8(label), fraSelect), r, 0);
        g->addWidget(control, r, 1, Qt::AlignLeft);
        ++r;
    }
    placeDriveRow(r);
    g->setAlignment(cboDriveList, Qt::AlignLeft);

    // Chains the tab order through the eight entries and ends at the drive list.
    QWidget* order[] = {cboOutKbn, dayNENGET, dayNENDO, daySyorid, dayKijitu, numSEQNO, numKOZA, txtTOKU, cboDriveList};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void frmVek710::buildSetFrame()
{
    fraSet = new QFrame(body());
    fraSet->setObjectName(QStringLiteral("fraSet"));
    fraSet->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(fraSet);
    g->setVerticalSpacing(6);
    auto* heading = new QLabel(QStringLiteral("財務会計処理コード"), fraSet);
    heading->setAlignment(Qt::AlignCenter);
    // The heading spans all three columns of row 0; column 0 below it is kept for the tall side
    // label.
    g->addWidget(heading, 0, 0, 1, 3);

    numZFKBN1 = vek::ui::numericBox(QStringLiteral("numZFKBN1"), QStringLiteral("000"), 3, fraSet);
    numZFKBN2 = vek::ui::numericBox(QStringLiteral("numZFKBN2"), QStringLiteral("000"), 3, fraSet);
    numZFKYU = vek::ui::numericBox(QStringLiteral("numZFKYU"), QStringLiteral("0000"), 4, fraSet);
    numZFSYO = vek::ui::numericBox(QStringLiteral("numZFSYO"), QStringLiteral("0000"), 4, fraSet);
    numZFSAG = vek::ui::numericBox(QStringLiteral("numZFSAG"), QStringLiteral("0000"), 4, fraSet);
    numZFSYA = vek::ui::numericBox(QStringLiteral("numZFSYA"), QStringLiteral("0000"), 4, fraSet);
    numZFKOYO = vek::ui::numericBox(QStringLiteral("numZFKOYO"), QStringLiteral("0000"), 4, fraSet);
    txtZFHAITO = vek::ui::textBox(QStringLiteral("txtZFHAITO"), 5, fraSet);
    txtZFSAI = vek::ui::textBox(QStringLiteral("txtZFSAI"), 6, fraSet);

    const std::pair<const char*, QWidget*> rows[] = {
        {"　一　人　ず　つ", numZFKBN1},  {"　多　　人　　数", numZFKBN2}, {"　所得税(給与)", numZFKYU},
        {"　所得税(期末勤勉)", numZFSYO}, {"　所得税(差額)", numZFSAG},    {"　社　会　保　険", numZFSYA},
        {"　雇　用　保　険", numZFKOYO},  {"　配当元コード", txtZFHAITO},  {"　債権者コード", txtZFSAI},
    };
    // Rows start at 1 under the heading: KBN1 row 1, KBN2 row 2, then the five deduction codes in
    // rows 3 to 7.
    int r = 1;
    for (const auto& [label, control] : rows) {
        g->addWidget(vek::ui::panelLabel(QString::fromUtf8(label), fraSet), r, 1);
        g->addWidget(control, r, 2, Qt::AlignLeft);
        ++r;
    }
    // The five deduction codes stand under one tall side label.
    auto* side = new QLabel(QStringLiteral("　略　区　分").split(QString(), Qt::SkipEmptyParts).join(u'\n'), fraSet);
    side->setObjectName(QStringLiteral("lblRyaku"));
    side->setFrameShape(QFrame::Panel);
    side->setFrameShadow(QFrame::Raised);
    side->setAlignment(Qt::AlignCenter);
    // Starts at row 3 and spans five rows, which are exactly the rows of numZFKYU through
    // numZFKOYO.
    g->addWidget(side, 3, 0, 5, 1);

    QWidget* order[] = {numZFKBN1, numZFKBN2, numZFKYU, numZFSYO, numZFSAG, numZFSYA, numZFKOYO, txtZFHAITO, txtZFSAI};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// ---- defaults ----

void frmVek710::prsDSP001()
{
    // No kind is chosen at start, so the first check reports an unselected kind until the user
    // picks one.
    cboOutKbn->setCurrentIndex(-1);

    // The latest era whose start is set (third, else second, else first), given
    // to the four date controls in every case.
    vek::ui::prsNameLoad(4);
    const vek::NameTableState& names = vek::nameTable();
    const int era = !names.gNenST[3].isZero() ? 3 : !names.gNenST[2].isZero() ? 2 : 1;
    for (vek::ui::DateEntryBase* control :
         std::initializer_list<vek::ui::DateEntryBase*>{dayNENGET, dayNENDO, daySyorid, dayKijitu}) {
        // Only the first two characters of the era name are given to each control.
        control->setEraName(names.gNenKJ[static_cast<std::size_t>(era)].left(2));
        control->setEraLetter(names.gNenKB[static_cast<std::size_t>(era)]);
        control->setEraStart(names.gNenST[static_cast<std::size_t>(era)]);
    }

    const vek::ManagementRecord m = data_.managementRecord();
    const std::int64_t syorid = m.processingMonth.floorInt();
    const std::int64_t nendo = m.fiscalYear.floorInt();
    // Example: a processing month of 202604 gives month 4.
    const std::int64_t month = syorid % 100;
    dayNENGET->SetValue(Amount::fromInt(syorid));
    // With 202604 the year control gets 20260401, built from the processing month and not from the
    // fiscal year.
    dayNENDO->SetValue(Amount::fromInt(syorid * 100 + 1));
    // With fiscal year 2025 and month 4: 2025*10000 + 4*100 + 1 = 20250401; the due date gets the
    // same value.
    daySyorid->SetValue(Amount::fromInt(nendo * 10000 + month * 100 + 1));
    dayKijitu->SetValue(Amount::fromInt(nendo * 10000 + month * 100 + 1));
    numSEQNO->setValue(Amount::fromInt(1));

    // The codes last stored by prsKanriUp fill the finance frame, so each start shows the previous
    // run's codes.
    const vek::FinanceCodes& codes = m.financeCodes;
    numZFKBN1->setValue(codes.zfkbn1);
    numZFKBN2->setValue(codes.zfkbn2);
    numZFKYU->setValue(codes.zfkyu);
    numZFSYO->setValue(codes.zfsyo);
    numZFSAG->setValue(codes.zfsag);
    numZFSYA->setValue(codes.zfsya);
    numZFKOYO->setValue(codes.zfkoyo);
    txtZFHAITO->setText(codes.zfhaito);
    txtZFSAI->setText(codes.zfsai);
}

// ---- checks ----

bool frmVek710::prfCHK001()
{
    // The field order is kind index, month, year, order date, due date; the dates are taken as
    // whole numbers through floorInt.
    const CheckedEntries checked{cboOutKbn->currentIndex(), dayNENGET->GetValue().floorInt(),
                                 dayNENDO->GetValue().floorInt(), daySyorid->GetValue().floorInt(),
                                 dayKijitu->GetValue().floorInt()};
    // checkEntries reports only the first failing check, so one message and one focus at a time.
    if (const std::optional<CheckFailure> failure = checkEntries(checked)) {
        message(failure->message, MsgIcon::Exclamation);
        QWidget* focus[] = {cboOutKbn, dayNENGET, dayNENDO, daySyorid, dayKijitu};
        // The array order must follow the values of CheckFocus, because the failure's focus is
        // used directly as the index.
        focus[static_cast<int>(failure->focus)]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The selection is opened only to learn whether it has records and is closed at once;
    // prsWorkEdit opens it again for the run.
    const bool found = prfOpenSKSYKEI();
    prsCloseSKSYKEI();
    if (!found) {
        message(noDataMessage(), MsgIcon::Exclamation);
        cboOutKbn->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frmVek710::prfOpenSKSYKEI()
{
    const std::int64_t count =
        data_.openPayments(*outputKind(cboOutKbn->currentIndex()), dayNENGET->GetValue().floorInt());
    vek::ui::checkOrEnd(openStatus(count));
    // A count of zero is the "no data" case.
    return count != 0;
}

void frmVek710::prsCloseSKSYKEI()
{
    vek::ui::checkOrEnd(data_.closePayments());
}

// ---- management record and end ----

vek::FinanceCodes frmVek710::codes() const
{
    // The same nine values feed both the stored management record and the file entries, so the two
    // always agree within one run.
    vek::FinanceCodes c;
    c.zfkbn1 = numZFKBN1->value();
    c.zfkbn2 = numZFKBN2->value();
    c.zfkyu = numZFKYU->value();
    c.zfsyo = numZFSYO->value();
    c.zfsag = numZFSAG->value();
    c.zfsya = numZFSYA->value();
    c.zfkoyo = numZFKOYO->value();
    c.zfhaito = txtZFHAITO->text();
    c.zfsai = txtZFSAI->text();
    return c;
}

void frmVek710::prsKanriUp()
{
    vek::ui::checkOrEnd(data_.storeFinanceCodes(codes()));
}

// ---- the export run ----

ExportEntries frmVek710::entries() const
{
    ExportEntries e;
    e.month = dayNENGET->GetValue().floorInt();
    e.fiscalYear = dayNENDO->GetValue().floorInt();
    e.orderDate = daySyorid->GetValue().floorInt();
    e.dueDate = dayKijitu->GetValue().floorInt();
    e.firstSequence = numSEQNO->value();
    e.account = numKOZA->value();
    e.specialCode = txtTOKU->text();
    e.codes = codes();
    return e;
}

std::optional<QString> frmVek710::prsWorkEdit(const OutputKind& kind)
{
    // add accumulates into the tables, so they must be emptied first or a second run would add to
    // the first run's sums.
    work_.start(kind);
    const std::int64_t count = data_.openPayments(kind, dayNENGET->GetValue().floorInt());
    vek::ui::checkOrEnd(openStatus(count));
    // The callback runs once per summed record, which keeps the window processing events during a
    // long selection.
    const SumOutcome outcome = data_.sumPayments(work_, [] { vek::ui::processEvents(); });
    // The selection is closed before the outcome is examined, so it is closed on both the error
    // path and the success path.
    prsCloseSKSYKEI();
    // A read that failed otherwise than past the end is a database fault, never a short file.
    vek::ui::checkOrEnd(outcome.status);
    if (outcome.error) {
        // Only an invalid department code or too many departments end the program; a block out of
        // range or too many records return their text to stop the run.
        if (outcome.error->endsProgram()) {
            message(outcome.error->text(), MsgIcon::Exclamation);
            prsCloseAndEnd();
        }
        return outcome.error->text();
    }
    return std::nullopt;
}

bool frmVek710::stopRun(const std::optional<QString>& text)
{
    if (text) {
        message(*text, MsgIcon::Exclamation);
    }
    // Re-enables the frame that prfFPDOUT disabled. A null text stops the run without a message,
    // as after a refused overwrite.
    fraSelect->setEnabled(true);
    cboOutKbn->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmVek710::prfFPDOUT()
{
    // Every early return below goes through stopRun, which enables the frame again; after a
    // written file it stays disabled.
    fraSelect->setEnabled(false);
    // The codes are stored before anything else, so they are kept even when the run later stops at
    // the medium or the overwrite question.
    prsKanriUp();
    const QString root = chosenDrive();
    const QString path = root + QString::fromLatin1(kFinanceFileName);
    const OutputKind& kind = *outputKind(cboOutKbn->currentIndex());

    // The records are summed and the lines built before the medium is looked
    // at, so that a run that cannot make its file never empties a medium.
    std::optional<QString> stop;
    FinanceFile file;
    {
        // The wait window lasts only for this block, so any stop message is shown after it has
        // closed.
        vek::ui::WaitGuard wait(this);
        stop = prsWorkEdit(kind);
        if (!stop) {
            file = buildFinanceFile(work_, entries(), today_);
            // The built file carries its own optional stop text, which is handled like a summing
            // error.
            stop = file.error;
        }
    }
    vek::ui::processEvents();
    if (stop) {
        return stopRun(stop);
    }

    // A negative result means no medium is present.
    if (vek::prfDiskCheck(root) < 0) {
        return stopRun(vek::kMsgNoMedium);
    }
    const bool used = vek::mediaInUse(root);
    if (used) {
        // The second button is the default, so pressing Enter answers No and leaves a used medium
        // as it is.
        if (message(vek::overwriteMediumQuestion(root), MsgIcon::Question, MsgButtons::YesNo, MsgDefault::Second)
            != MsgAnswer::Yes) {
            return stopRun(std::nullopt);
        }
    }

    vek::TextFileError failure;
    {
        vek::ui::WaitGuard wait(this);
        if (used) {
            // Files are deleted only from a medium that was in use and only after the user agreed.
            vek::prsDeleteMediaFiles(root + QStringLiteral("*.*"));
        }
        // Written under a temporary name and put in place when complete.
        failure = vek::writeCp932Lines(path, file.lines);
    }
    vek::ui::processEvents();
    if (!failure.ok()) {
        // A failed write stops the run with the writer's own message text.
        return stopRun(failure.text());
    }
    return true;
}

} // namespace vek710
