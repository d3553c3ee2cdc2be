#include "frm_vek100.h"

#include "department_name.h"
#include "statement_era_text.h"
#include "statement_selection.h"

#include "dao_status_check.h"
#include "gothic_font.h"
#include "message_seam.h"
#include "name_load.h"
#include "print_component.h"
#include "screen_geometry.h"
#include "wait_window.h"

#include <QKeyEvent>

namespace vek100 {

using vek::Amount;
using vek::DbValue;
using vek::MsgIcon;
using vek::twipsRect;
using vek::ui::prsDaoStatusCheck;

namespace {

constexpr int kStrict = 0; // the status check's tolerant flag: every failure ends the program

// An open gives the record count or a failure; only the failure is a status.
int openStatus(std::int64_t countOrStatus)
{
    return countOrStatus < 0 ? static_cast<int>(countOrStatus) : 0;
}

QLabel* headingLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #000080; }"));
    return label;
}

// A list in which a click or Space selects or deselects an item. Space toggles
// the current item only: the items begin with blanks, so the list's own search
// on the typed blank would move on to the next item as well.
class ToggleList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
            if (QListWidgetItem* item = currentItem()) {
                item->setSelected(!item->isSelected());
            }
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

frmVek100::frmVek100(std::int16_t payKind, QWidget* parent) : PfKeyWindow(parent), payKind_(payKind)
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek100"));
    setBodySize(vek::twipsSize(11610, 7380));
    body()->setFont(vek::ui::gothicFont(9)); // the block texts are lined up by blanks

    lblShori = headingLabel(QString(), body());
    lblShori->setObjectName(QStringLiteral("lblShori"));
    lblShori->setGeometry(twipsRect(0, 0, 1620, 300));

    fraKyuKbn = new QGroupBox(QStringLiteral("給与区分"), body());
    fraKyuKbn->setObjectName(QStringLiteral("fraKyuKbn"));
    fraKyuKbn->setGeometry(twipsRect(4020, 1440, 3585, 690));
    optGetugaku = new QRadioButton(QStringLiteral("月額者"), fraKyuKbn);
    optGetugaku->setObjectName(QStringLiteral("optGetugaku"));
    optGetugaku->setGeometry(twipsRect(360, 255, 1200, 315));
    optGetugaku->setChecked(true);
    optNichigaku = new QRadioButton(QStringLiteral("日額者"), fraKyuKbn);
    optNichigaku->setObjectName(QStringLiteral("optNichigaku"));
    optNichigaku->setGeometry(twipsRect(1800, 255, 1200, 315));

    Label5 = headingLabel(QStringLiteral("ブロック選択"), body());
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(twipsRect(4020, 2400, 3585, 300));
    lstMain = new ToggleList(body());
    lstMain->setObjectName(QStringLiteral("lstMain"));
    lstMain->setGeometry(twipsRect(4020, 2640 + 60, 3585, 3480));
    lstMain->setSelectionMode(QAbstractItemView::MultiSelection); // a click or Space toggles an item

    setTabOrder(optGetugaku, optNichigaku);
    setTabOrder(optNichigaku, lstMain);
    setTabOrder(lstMain, cmdPFKEY(0));

    setAction(0, [this] { prsPf00(); });
    setAction(5, [this] { prsPf05(); });
    setAction(9, [this] { prsPf09(); });
    setModes({{0,
               {{0, QStringLiteral("切　替")}, {5, QStringLiteral("印　刷")}, {9, QStringLiteral("終　了")}}}});
    optGetugaku->setFocus(Qt::OtherFocusReason);
}

frmVek100::~frmVek100() = default;

// ---- start-up and end ----

void frmVek100::prsOpenSet()
{
    prsDbOpen();
    prsTbOpen();
    cnsSetPFMode(0);
    prsSksykeiChek();
    prsTBLRead();
    optGetugaku->setFocus(Qt::OtherFocusReason);
}

void frmVek100::prsDbOpen()
{
    db_.setDBIniNameString(QStringLiteral("VEK.INI"));
    prsDaoStatusCheck(db_.DAO_DBOpen(), kStrict);
}

void frmVek100::prsDbClose()
{
    prsDaoStatusCheck(db_.DAO_DBClose(), kStrict);
}

void frmVek100::prsTbOpen()
{
    auto open = [this](vek::clsTbAccess& table, const QString& name, const QString& criteria, const vek::DbParams& params) {
        table.setTBDatabase(db_.DBDatabase());
        table.setTBNameString(name);
        prsDaoStatusCheck(openStatus(table.DAO_TableOpen(criteria, QString(), params)), kStrict);
    };
    const DbValue kanriKey = DbValue::text(QStringLiteral("KANRI"));
    open(kanri_, QStringLiteral("SKKANRI"), QStringLiteral("KEY = ?"), {kanriKey});
    if (kanri_.DAO_RecFind(1, QStringLiteral("KEY = ?"), {kanriKey}) != 0) {
        message(QStringLiteral("管理マスタが読込できません。"), MsgIcon::Critical);
        vek::ui::endProcess(1);
    }
    open(syozk_, QStringLiteral("SKSYOZK"), QString(), {});
    open(block_, QStringLiteral("SKBLOCK"), QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("BLOCK"))});
    open(syoku_, QStringLiteral("SKSYOKU"), QString(), {});
}

void frmVek100::prsTbClose()
{
    for (vek::clsTbAccess* t : {&kanri_, &syozk_, &syoku_, &block_}) {
        prsDaoStatusCheck(t->DAO_TableClose(), kStrict);
    }
}

void frmVek100::prsPf09()
{
    prsTbClose();
    prsDbClose();
    vek::ui::endProcess(0);
}

Amount frmVek100::processingMonth() const
{
    return kanri_.TBRec(QStringLiteral("SYORID")).toAmount();
}

void frmVek100::prsSksykeiChek()
{
    vek::ui::prfEraDate(processingMonth() * 100 + Amount::fromInt(1));
    lblShori->setText(prfEraFormat(QStringLiteral("JYM"), QStringLiteral("DSP"), QStringLiteral("B")));

    std::int64_t count = 0;
    {
        vek::clsTbAccess sykei;
        sykei.setTBDatabase(db_.DBDatabase());
        sykei.setTBNameString(QStringLiteral("SKSYKEI"));
        const Selection selection = processingMonthSelection(payKind_, processingMonth());
        count = sykei.DAO_TableOpen(selection.criteria, QString(), selection.params);
        // A failed open is a failure, not a count.
        prsDaoStatusCheck(openStatus(count), kStrict);
        prsDaoStatusCheck(sykei.DAO_TableClose(), kStrict);
    }
    if (count == 0) {
        message(QStringLiteral("該当するデータが登録されていません。"), MsgIcon::Exclamation);
        prsPf09();
    }
}

void frmVek100::prsTBLRead()
{
    prsDaoStatusCheck(block_.DAO_RecFind(1, QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("BLOCK"))}),
                      kStrict);
    blocks_ = blockTableOf(block_);
    for (int slot = 1; slot <= kBlockSlots; ++slot) {
        const BlockSlot& b = blocks_[slot - 1];
        if (!isListed(b, payKind_)) {
            continue;
        }
        auto* item = new QListWidgetItem(blockItemText(slot, prfReadSyoz(b.firstDepartment, b.departmentCount)));
        item->setData(Qt::UserRole, slot);
        lstMain->addItem(item);
    }
}

QString frmVek100::prfReadSyoz(std::int16_t firstDepartment, std::int16_t departmentCount)
{
    return blockDepartmentText(departmentName(syozk_, departmentCode(firstDepartment)), departmentCount);
}

// ---- keys ----

void frmVek100::prsPf00()
{
    if (lstMain->count() == 0) {
        return;
    }
    lstMain->setUpdatesEnabled(false); // one repaint for the whole list
    for (int i = 0; i < lstMain->count(); ++i) {
        QListWidgetItem* item = lstMain->item(i);
        item->setSelected(!item->isSelected());
    }
    lstMain->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    lstMain->setUpdatesEnabled(true);
}

bool frmVek100::prfPrtchek() const
{
    return !lstMain->selectedItems().isEmpty();
}

void frmVek100::prsPf05()
{
    if (!prfPrtchek()) {
        message(QStringLiteral("ブロックが選択されていません。"), MsgIcon::Exclamation);
    } else {
        {
            vek::ui::WaitGuard wait(this);
            prsPrint();
        }
        vek::ui::processEvents();
    }
    lstMain->setFocus(Qt::OtherFocusReason);
}

StatementTexts frmVek100::loadStatementTexts()
{
    // Loaded once per run: a missing name table is said once, not for every line.
    QList<vek::Message> failures;
    StatementTexts texts = vek100::loadStatementTexts(processingMonth(), &failures);
    for (const vek::Message& failure : failures) {
        vek::ui::showMessage(failure);
    }
    return texts;
}

void frmVek100::prsPrint()
{
    StatementRequest request;
    request.payKind = payKind_;
    request.group = optGetugaku->isChecked() ? StaffGroup::Monthly : StaffGroup::DailyRate;
    for (int i = 0; i < lstMain->count(); ++i) {
        if (lstMain->item(i)->isSelected()) {
            request.blocks << lstMain->item(i)->data(Qt::UserRole).toInt();
        }
    }

    StatementTables tables{db_, kanri_, syozk_, syoku_};
    const StatementRun run = writeStatement(tables, request, [this] { return loadStatementTexts(); });
    switch (run.outcome) {
    case StatementRun::Outcome::NoData:
        message(QStringLiteral("該当するデータが登録されていません。"), MsgIcon::Exclamation);
        break;
    case StatementRun::Outcome::DatabaseFailure:
        prsDaoStatusCheck(run.status, kStrict);
        break;
    case StatementRun::Outcome::FileFailure:
        vek::ui::showMessage(vek::ovlFailureMessage(run.file, windowTitle()));
        break;
    case StatementRun::Outcome::Written:
        vek::printOvlFile(QString::fromUtf16(kStatementProgramId), windowTitle(), overlayFormOf(request.group));
        break;
    }
}

} // namespace vek100
