#include "frm_vek100.h"

#include "column_fit.h"

#include "statement_era_text.h"
#include "statement_selection.h"

#include "dao_status_check.h"
#include "department_code.h"
#include "department_name.h"
#include "form_layout.h"
#include "gothic_font.h"
#include "management_record.h"
#include "message_seam.h"
#include "name_load.h"
#include "pf_key_captions.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "table_open.h"

#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace vek100 {

using vek::Amount;
using vek::DbValue;
using vek::MsgIcon;
using vek::twipsRect;
using vek::ui::checkOrEnd;
using vek::ui::HeadingLook;
using vek::ui::named;
using vek::ui::placedHeading;

namespace {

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

frmVek100::frmVek100(std::int16_t payKind, QWidget* parent)
    : ReportWindow(QString::fromUtf16(kStatementProgramId), QString(), parent), payKind_(payKind)
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek100"));
    setBodySize(vek::twipsSize(11610, 7380));
    body()->setFont(vek::ui::gothicFont(9)); // the block texts are lined up by blanks

    lblShori = named(placedHeading(QString(), twipsRect(0, 0, 1620, 300), body(), HeadingLook::Inverted),
                     QStringLiteral("lblShori"));

    fraKyuKbn = new QGroupBox(QStringLiteral("給与区分"), body());
    fraKyuKbn->setObjectName(QStringLiteral("fraKyuKbn"));
    // The frame's title stands above its border here, not on it: the frame is a
    // little taller, and the options are centred in the area below the title.
    fraKyuKbn->setGeometry(twipsRect(4020, 1440, 3585, 840));
    optGetugaku = new QRadioButton(QStringLiteral("月額者"), fraKyuKbn);
    optGetugaku->setObjectName(QStringLiteral("optGetugaku"));
    optGetugaku->setChecked(true);
    optNichigaku = new QRadioButton(QStringLiteral("日額者"), fraKyuKbn);
    optNichigaku->setObjectName(QStringLiteral("optNichigaku"));
    const QRect inside = fraKyuKbn->contentsRect();
    for (auto [option, left] : {std::pair{optGetugaku, 360}, std::pair{optNichigaku, 1800}}) {
        QRect place = twipsRect(left, 0, 1200, 315);
        place.setHeight(std::min(place.height(), inside.height()));
        place.moveTop(inside.top() + (inside.height() - place.height()) / 2);
        option->setGeometry(place);
    }

    Label5 = named(
        placedHeading(QStringLiteral("ブロック選択"), twipsRect(4020, 2400, 3585, 300), body(), HeadingLook::Inverted),
        QStringLiteral("Label5"));
    lstMain = new ToggleList(body());
    lstMain->setObjectName(QStringLiteral("lstMain"));
    lstMain->setGeometry(twipsRect(4020, 2640 + 60, 3585, 3480));
    lstMain->setSelectionMode(QAbstractItemView::MultiSelection); // a click or Space toggles an item

    setTabOrder(optGetugaku, optNichigaku);
    setTabOrder(optNichigaku, lstMain);
    setTabOrder(lstMain, cmdPFKEY(vek::PfF1));

    setKeys(reportKeys({{vek::PfF1, vek::kPfSwitch, [this] { prsPf00(); }}}));
    optGetugaku->setFocus(Qt::OtherFocusReason);
}

frmVek100::~frmVek100() = default;

// ---- start-up and end ----

void frmVek100::prsOpenSet()
{
    prsDbOpen();
    prsTbOpen();
    prsSksykeiChek();
    prsTBLRead();
    optGetugaku->setFocus(Qt::OtherFocusReason);
}

void frmVek100::prsDbOpen()
{
    vek::ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
}

void frmVek100::prsDbClose()
{
    vek::ui::closeDatabaseOrEnd(db_);
}

void frmVek100::prsTbOpen()
{
    vek::ui::openManagementOrEnd(kanri_, db_, *this);
    vek::ui::openTableOrEnd(syozk_, db_, QStringLiteral("SKSYOZK"));
    vek::ui::openTableOrEnd(block_, db_, QStringLiteral("SKBLOCK"), QStringLiteral("KEY = ?"), QString(),
                            {DbValue::text(QStringLiteral("BLOCK"))});
    vek::ui::openTableOrEnd(syoku_, db_, QStringLiteral("SKSYOKU"));
}

void frmVek100::prsTbClose()
{
    vek::ui::closeTablesOrEnd({&kanri_, &syozk_, &syoku_, &block_});
}

void frmVek100::closeTables()
{
    prsTbClose();
    prsDbClose();
}

Amount frmVek100::processingMonth() const
{
    return vek::managementRecordOf(kanri_).processingMonth;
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
        checkOrEnd(vek::ui::openStatus(count));
        checkOrEnd(sykei.DAO_TableClose());
    }
    if (count == 0) {
        message(vek::kMsgNoData, MsgIcon::Exclamation);
        endAction();
    }
}

void frmVek100::prsTBLRead()
{
    checkOrEnd(block_.DAO_RecFind(1, QStringLiteral("KEY = ?"), {DbValue::text(QStringLiteral("BLOCK"))}));
    blocks_ = blockTableOf(block_);
    for (int slot = 1; slot <= kBlockSlots; ++slot) {
        const BlockSlot& b = blocks_[slot - 1];
        if (!isListed(b, payKind_)) {
            continue;
        }
        auto* item =
            new QListWidgetItem(blockItemText(slot, b, payKind_, prfReadSyoz(b.firstDepartment, b.departmentCount)));
        item->setData(Qt::UserRole, slot);
        lstMain->addItem(item);
    }
    // Items with the pay-type mark are longer: the list and its heading grow so
    // that every item shows whole.
    const int extra = vek::ui::widenListToItems(*lstMain);
    Label5->resize(Label5->width() + extra, Label5->height());
}

QString frmVek100::prfReadSyoz(std::int16_t firstDepartment, std::int16_t departmentCount)
{
    return blockDepartmentText(vek::findDepartmentName(syozk_, vek::departmentCode(firstDepartment)).name,
                               departmentCount);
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

bool frmVek100::checkBeforeRun()
{
    if (!prfPrtchek()) {
        message(QStringLiteral("ブロックが選択されていません。"), MsgIcon::Exclamation);
        lstMain->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmVek100::afterPrint(const vek::ReportRun&)
{
    lstMain->setFocus(Qt::OtherFocusReason);
}

QString frmVek100::overlayForm() const
{
    return overlayFormOf(optGetugaku->isChecked() ? StaffGroup::Monthly : StaffGroup::DailyRate);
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

vek::ReportRun frmVek100::runWork()
{
    StatementRequest request;
    request.payKind = payKind_;
    request.group = optGetugaku->isChecked() ? StaffGroup::Monthly : StaffGroup::DailyRate;
    for (int i = 0; i < lstMain->count(); ++i) {
        if (lstMain->item(i)->isSelected()) {
            request.blocks << lstMain->item(i)->data(Qt::UserRole).toInt();
        }
    }
    StatementTables tables{db_, kanri_, syozk_};
    return writeStatement(tables, request, [this] { return loadStatementTexts(); });
}

} // namespace vek100
