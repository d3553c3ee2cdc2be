/*
 * Builds and drives the payment entry window. The constructor lays out the key frame, the four
 * entry frames and the totals frame, and registers every amount box in fields_ at its PayField
 * index, so screenValues, showValues and prsDspInp can walk the boxes by position. The
 * keyed-record base calls the overrides in its own order: openTables, clearScreen, checkKey,
 * beforeRead, findRecord and showRecord, then confirmStore with storeRecord, or deleteRecord, and
 * closeTables at the end. Leaving a changed amount recomputes the four totals through prsKeisan.
 * The database and the four tables are opened in openTables and closed in closeTables.
 */
#include "frm_vek900.h"

#include "pay_rules.h"
#include "payment_store.h"
#include "staff_help_dialog.h"

#include "dao_status_check.h"
#include "department_code.h"
#include "form_layout.h"
#include "management_record.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "numeric_grid.h"
#include "payment_key.h"
#include "pf_key_captions.h"
#include "readable_text.h"
#include "record_store.h"
#include "record_walk.h"
#include "shared_messages.h"
#include "staff_code.h"
#include "table_open.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vek900 {

using vek::Amount;
using vek::index;
using vek::kPayFieldCount;
using vek::MsgAnswer;
using vek::MsgButtons;
using vek::MsgIcon;
using vek::PayField;
using vek::PaymentKey;
using vek::PayValues;
using vek::RecordFields;

frmVek900::frmVek900(QWidget* parent) : KeyedRecordWindow(parent)
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek900"));

    // Tight margins: nine amount boxes a row, each wide enough for its longest
    // value, fit a 1024 x 768 screen with the window's frame.
    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(0, 4, 0, 4);
    body->setSpacing(4);
    buildKeyFrame(this->body());
    body->addWidget(fraKey);
    // Teate and Kojyo take nine boxes a row and Kaisu fourteen, so its fourteen three-character
    // counts fit on one row.
    fraTeate = buildFrame(this->body(), QStringLiteral("手当"), PayFrame::Teate, 9);
    fraKaisu = buildFrame(this->body(), QStringLiteral("回数"), PayFrame::Kaisu, 14);
    fraKojyo = buildFrame(this->body(), QStringLiteral("控除"), PayFrame::Kojyo, 9);
    fraEtc = buildEtcFrame(this->body());
    fraGoke = buildFrame(this->body(), QStringLiteral("合計"), PayFrame::Goke, 9);
    for (vek::ui::NumericEntry* total : fraGoke->findChildren<vek::ui::NumericEntry*>()) {
        total->setDisplayOnly(true); // the totals are shown, never typed
    }
    for (QFrame* f : {fraTeate, fraKaisu, fraKojyo, fraEtc, fraGoke}) {
        body->addWidget(f);
    }
    // Rate and dependants of the staff master and the previous month's taxable amount:
    // the clerk reads them also where they are closed to typing.
    for (PayField shown : {PayField::Zeirit, PayField::Fsinsu, PayField::Zenkaz}) {
        vek::ui::keepTextReadableWhenOff(field(shown));
    }
    // The taxable amount is computed and stored but never shown.
    auto* label29 = new QLabel(QString::fromUtf8(payField(PayField::Kazeig).label), this->body());
    label29->setObjectName(QStringLiteral("Label29"));
    label29->hide();
    // The hidden box is still made through makeField, so it sits in fields_ and screenValues,
    // putTotals and the record store all reach it.
    makeField(PayField::Kazeig, this->body())->hide();

    // Adds F6 with the search caption to the keyed modes; pressing it runs prsPf05.
    setUpKeyedModes({{vek::PfF6, vek::kPfSearch, [this] { prsPf05(); }}});

    // Whether the clerk can store at all is said before the name table is read:
    // a data folder the clerk may not write then gives this one message, not
    // the name table's open failure first.
    vek::ui::prsDbStoreCheck(QStringLiteral("VEK.INI"), caption());

    // The newest era of the name table for the month control.
    vek::ui::giveNewestEra({da2Skyuym});
}

void frmVek900::buildKeyFrame(QWidget* parent)
{
    fraKey = new QFrame(parent);
    fraKey->setObjectName(QStringLiteral("fraKey"));
    auto* g = new QGridLayout(fraKey);
    g->setContentsMargins(0, 0, 0, 0);
    cboSyokcd = new vek::ui::CodeComboBox(fraKey);
    cboSyokcd->setObjectName(QStringLiteral("cboSyokcd"));
    cboSyokcd->setMinimumWidth(260);
    lblHature = new QLabel(fraKey);
    lblHature->setObjectName(QStringLiteral("lblHature"));
    lblHature->setFrameShape(QFrame::Panel);
    lblHature->setFrameShadow(QFrame::Sunken);
    lblHature->setMinimumWidth(140);
    lblKyugo = new QLabel(fraKey);
    lblKyugo->setObjectName(QStringLiteral("lblKyugo"));
    lblKyugo->setFrameShape(QFrame::Panel);
    lblKyugo->setFrameShadow(QFrame::Sunken);
    lblKyugo->setMinimumWidth(60);
    da2Skyuym = new vek::ui::YearMonthEntry(fraKey);
    da2Skyuym->setObjectName(QStringLiteral("da2Skyuym"));
    cboKyusyu = new vek::ui::CodeComboBox(fraKey);
    cboKyusyu->setObjectName(QStringLiteral("cboKyusyu"));
    for (const ListItem& item : payTypeItems()) {
        cboKyusyu->addItemWithCode(QString::fromUtf8(item.text), item.code);
    }
    cboSyozok = new vek::ui::CodeComboBox(fraKey);
    cboSyozok->setObjectName(QStringLiteral("cboSyozok"));
    cboSyozok->setMinimumWidth(260);
    cboKyuseq = new vek::ui::CodeComboBox(fraKey);
    cboKyuseq->setObjectName(QStringLiteral("cboKyuseq"));
    for (const ListItem& item : appointClassItems()) {
        cboKyuseq->addItemWithCode(QString::fromUtf8(item.text), item.code);
    }
    txtDummy = new QLineEdit(fraKey);
    txtDummy->setObjectName(QStringLiteral("txtDummy"));
    txtDummy2 = new QLineEdit(fraKey);
    txtDummy2->setObjectName(QStringLiteral("txtDummy2"));

    // Three rows: staff with reason and grade, month with pay type, and department with class. The
    // pay type and class lists each span three columns.
    g->addWidget(new QLabel(QStringLiteral("職員コード"), fraKey), 0, 0);
    g->addWidget(cboSyokcd, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("発令事由"), fraKey), 0, 2);
    g->addWidget(lblHature, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("給号俸"), fraKey), 0, 4);
    g->addWidget(lblKyugo, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("支給年月"), fraKey), 1, 0);
    g->addWidget(da2Skyuym, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("給与種別"), fraKey), 1, 2);
    g->addWidget(cboKyusyu, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("所属コード"), fraKey), 2, 0);
    g->addWidget(cboSyozok, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("発令区分"), fraKey), 2, 2);
    g->addWidget(cboKyuseq, 2, 3, 1, 3);
    // Tab order follows the order of the key: staff, month, pay type, department, class.
    setTabOrder(cboSyokcd, da2Skyuym);
    setTabOrder(da2Skyuym, cboKyusyu);
    setTabOrder(cboKyusyu, cboSyozok);
    setTabOrder(cboSyozok, cboKyuseq);

    // While a record is on screen its key and looked-up names stay readable.
    vek::ui::keepTextReadableWhenOff(fraKey);

    // Each CodeBox pairs a combo with its line edit for type-ahead by code. The department box
    // compares codeWidth(Department) characters and the staff box codeWidth(Staff).
    syozokBox_ = new CodeBox(CodeList::Department, cboSyozok, txtDummy);
    syokcdBox_ = new CodeBox(CodeList::Staff, cboSyokcd, txtDummy2);

    // Each change of pay type opens or closes the class list through onPayTypeChosen.
    connect(cboKyusyu, &QComboBox::currentIndexChanged, this, [this] { onPayTypeChosen(); });
    // processingMonth is given as the month control's default.
    keepDateDefault(da2Skyuym, [this] { return processingMonth(); });
}

vek::ui::NumericEntry* frmVek900::makeField(PayField f, QWidget* parent)
{
    vek::ui::NumericEntry* e = vek::ui::makeNumericBox(payFieldTable()[index(f)], parent);
    // Only fields flagged recomputesOnLeave recompute the totals when left changed. The box goes
    // into fields_ either way.
    if (payField(f).recomputesOnLeave) {
        connect(e, &vek::ui::NumericEntry::leftChanged, this, [this] { prsKeisan(); });
    }
    fields_[index(f)] = e;
    return e;
}

QFrame* frmVek900::buildFrame(QWidget* parent, const QString& title, PayFrame frame, int columns)
{
    auto* fra = new QFrame(parent);
    auto* row = new QHBoxLayout(fra);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(4);
    row->addWidget(vek::ui::verticalCaption(title, fra), 0, Qt::AlignTop);
    auto* grid = new vek::ui::NumericGrid(payFrameFields(frame), columns, fra);
    row->addWidget(grid);
    row->addStretch(1);
    // The grid's boxes come in table order, so box i is the field at first + i. For example, Kaisu
    // starts at Zakai1, so box 8 is N4kais.
    const std::size_t first = index(firstField(frame));
    for (int i = 0; i < grid->count(); ++i) {
        fields_[first + static_cast<std::size_t>(i)] = grid->box(i);
    }
    if (frame == PayFrame::Teate) {
        // The diligence caption is kept so that prsInpClr can switch it between its two texts.
        Label31 = grid->label(static_cast<int>(index(PayField::Kinben) - first));
        Label31->setObjectName(QStringLiteral("Label31"));
    }
    // Any amount left changed in the grid recomputes the totals.
    connect(grid, &vek::ui::NumericGrid::amountLeftChanged, this, [this] { prsKeisan(); });
    return fra;
}

QFrame* frmVek900::buildEtcFrame(QWidget* parent)
{
    using F = PayField;
    auto* fra = new QFrame(parent);
    auto* row = new QHBoxLayout(fra);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(4);
    row->addWidget(vek::ui::verticalCaption(QStringLiteral("他"), fra));
    // pair lays out caption, field, a caption between, a second field, and an optional closing
    // caption, e.g. 期末期間 [Kmmm] カ月 [Kmdd] 日. single uses the field's own table label.
    auto pair = [&](const QString& title, F a, const QString& between, F b, const QString& after) {
        row->addSpacing(8);
        row->addWidget(new QLabel(title, fra));
        row->addWidget(makeField(a, fra));
        row->addWidget(new QLabel(between, fra));
        row->addWidget(makeField(b, fra));
        if (!after.isEmpty()) {
            row->addWidget(new QLabel(after, fra));
        }
    };
    auto single = [&](F f) {
        row->addSpacing(8);
        row->addWidget(new QLabel(QString::fromUtf8(payField(f).label), fra));
        row->addWidget(makeField(f, fra));
    };
    // The day-ratio pairs pass an empty closing caption, so nothing follows their second field.
    pair(QStringLiteral("日　割"), F::Nhbnsi, QStringLiteral("／"), F::Nhbnbo, QString());
    pair(QStringLiteral("特担日割"), F::Ntbnsi, QStringLiteral("／"), F::Ntbnbo, QString());
    single(F::Zeirit);
    single(F::Fsinsu);
    pair(QStringLiteral("期末期間"), F::Kmmm, QStringLiteral("カ月"), F::Kmdd, QStringLiteral("日"));
    pair(QStringLiteral("勤勉期間"), F::Kbmm, QStringLiteral("カ月"), F::Kbdd, QStringLiteral("日"));
    row->addStretch(1);
    return fra;
}

// ---- start-up and end ----

void frmVek900::openTables()
{
    // The tables are opened on db_, so the database opens before them and closes after them.
    prsDbOpen();
    prsTbOpen();
}

void frmVek900::closeTables()
{
    prsTbClose();
    prsDbClose();
}

void frmVek900::prsDbOpen()
{
    vek::ui::openDatabaseForStoreOrEnd(db_, QStringLiteral("VEK.INI"), windowTitle());
}

void frmVek900::prsDbClose()
{
    vek::ui::closeDatabaseOrEnd(db_);
}

void frmVek900::prsTbOpen()
{
    // The management table is opened first, before the two lists and the payment table.
    vek::ui::openManagementOrEnd(kanri_, db_, *this);
    fillStaffList();
    fillDepartmentList();
    // Only ever searched by key: opened without counting its records.
    vek::ui::openTableForFindsOrEnd(sykei_, db_, QStringLiteral("SKSYKEI"), payFieldTable());
}

void frmVek900::fillStaffList()
{
    // A failed open is not reported: the list stays empty and no key passes.
    syoku_.setTBDatabase(db_.DBDatabase());
    syoku_.setTBNameString(QStringLiteral("SKSYOKU"));
    if (syoku_.DAO_TableOpen(QString(), QStringLiteral("SYOKCD")) < 0) {
        return;
    }
    // A failed read is not reported either: the list ends there.
    vek::forEachRecord(syoku_, [this] {
        // Staff codes are read as amounts. The combo shows staffCodeText of the floored code and
        // keeps the floored int as the item's code, which currentKey and chooseCode use.
        const Amount code = syoku_.TBRec(QStringLiteral("SYOKCD")).toAmount();
        cboSyokcd->addCodeItem(vek::staffCodeText(code.floorInt()), syoku_.TBRec(QStringLiteral("SIMKNJ")).toText(),
                               code.floorInt());
    });
}

void frmVek900::fillDepartmentList()
{
    syozk_.setTBDatabase(db_.DBDatabase());
    syozk_.setTBNameString(QStringLiteral("SKSYOZK"));
    if (syozk_.DAO_TableOpen(QString(), QStringLiteral("SYOZOK")) < 0) {
        return;
    }
    vek::forEachRecord(syozk_, [this] {
        // Department codes are text; departmentNumber turns each into the integer the combo
        // stores. prsSyokcdHelp uses the same conversion for chooseCode.
        const QString code = syozk_.TBRec(QStringLiteral("SYOZOK")).toText();
        cboSyozok->addCodeItem(code, syozk_.TBRec(QStringLiteral("SZKKNJ")).toText(), vek::departmentNumber(code));
    });
}

void frmVek900::prsTbClose()
{
    vek::ui::closeTablesOrEnd({&kanri_, &syoku_, &syozk_, &sykei_});
}

// ---- screen clear and set-up ----

Amount frmVek900::processingMonth() const
{
    return vek::managementRecordOf(kanri_).processingMonth;
}

std::optional<int> frmVek900::chosenPayType() const
{
    const std::optional<qint64> code = cboKyusyu->currentCode();
    // Returns empty when no pay type is chosen. The 64-bit code is narrowed to int.
    return code ? std::optional<int>(static_cast<int>(*code)) : std::nullopt;
}

int frmVek900::screenMonth() const
{
    // The month of the payment month control, as given to isMarchBonus, inputLayout and
    // recordFields.
    return monthOf(da2Skyuym->GetValue());
}

void frmVek900::clearScreen()
{
    // The key is cleared first, so prsInpClr sees no pay type and resets the diligence caption.
    // Mode 0 then sets the key-entry layout.
    prsKeyClr();
    prsInpClr();
    prsDspInp(0);
}

void frmVek900::prsKeyClr()
{
    cboSyokcd->setCurrentIndex(-1);
    // The month goes back to the processing month rather than blank.
    da2Skyuym->SetValue(processingMonth());
    cboKyusyu->setCurrentIndex(-1);
    cboSyozok->setCurrentIndex(-1);
    cboKyuseq->setCurrentIndex(-1);
    lblHature->clear();
    lblKyugo->clear();
}

void frmVek900::prsInpClr()
{
    // Every field is zeroed, including the totals and the hidden taxable amount.
    for (vek::ui::NumericEntry* f : fields_) {
        f->setValue(Amount());
    }
    // With no pay type the caption becomes 勤勉手当, and on a March bonus it becomes 増減額. Any other
    // pay type leaves the caption as it is.
    const std::optional<int> payType = chosenPayType();
    if (!payType) {
        Label31->setText(diligenceCaption(false));
    } else if (isMarchBonus(payType, screenMonth())) {
        Label31->setText(diligenceCaption(true));
    }
}

void frmVek900::prsItemEnabled()
{
    // Everything is turned on here, so prsDspInp starts from all on and only turns parts off.
    for (QWidget* w : std::initializer_list<QWidget*>{cboSyokcd, da2Skyuym, cboKyusyu, cboSyozok, cboKyuseq}) {
        w->setEnabled(true);
    }
    for (vek::ui::NumericEntry* f : fields_) {
        f->setEnabled(true);
    }
}

void frmVek900::prsDspInp(int mode)
{
    prsItemEnabled();
    // Each frame's setting is optional: an empty value leaves that frame as it stands. fieldsOff
    // then turns off single boxes after the frames are set.
    const InputLayout l = inputLayout(mode, screenMonth());
    auto apply = [](QFrame* frame, std::optional<bool> on) {
        if (on) {
            frame->setEnabled(*on);
        }
    };
    apply(fraKey, l.keyFrame);
    apply(fraTeate, l.teate);
    apply(fraKaisu, l.kaisu);
    apply(fraKojyo, l.kojyo);
    apply(fraEtc, l.etc);
    for (std::size_t i = 0; i < kPayFieldCount; ++i) {
        if (l.fieldsOff.test(i)) {
            fields_[i]->setEnabled(false);
        }
    }
}

void frmVek900::onPayTypeChosen()
{
    // When classListEnabled gives no answer, the class list keeps its state. When it closes the
    // list, the choice is also cleared, so currentKey carries no class.
    const std::optional<bool> classOn = classListEnabled(chosenPayType());
    if (!classOn) {
        return;
    }
    cboKyuseq->setEnabled(*classOn);
    if (!*classOn) {
        cboKyuseq->setCurrentIndex(-1);
    }
}

bool frmVek900::prfKeyInpChek()
{
    // checkKey sees only whether staff, department and class are chosen, with the month value and
    // pay type as they are.
    const KeyEntry key{cboSyokcd->currentIndex() >= 0, da2Skyuym->GetValue(), chosenPayType(),
                       cboSyozok->currentIndex() >= 0, cboKyuseq->currentIndex() >= 0};
    const std::optional<KeyProblem> problem = vek900::checkKey(key);
    if (!problem) {
        return true;
    }
    // Shows the problem's message, then moves the focus to the control the problem names.
    vek::ui::showMessage(keyProblemMessage(*problem));
    QWidget* focus = nullptr;
    switch (problem->focus) {
    case KeyControl::Staff:
        focus = cboSyokcd;
        break;
    case KeyControl::Month:
        focus = da2Skyuym;
        break;
    case KeyControl::PayType:
        focus = cboKyusyu;
        break;
    case KeyControl::Department:
        focus = cboSyozok;
        break;
    case KeyControl::Class:
        focus = cboKyuseq;
        break;
    }
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

PaymentKey frmVek900::currentKey() const
{
    const std::optional<qint64> cls = cboKyuseq->currentCode();
    // An unchosen staff, pay type or department becomes 0. An unchosen class stays empty rather
    // than 0.
    return makeKey(Amount::fromInt(cboSyokcd->currentCode().value_or(0)), chosenPayType().value_or(0),
                   da2Skyuym->GetValue(), cls ? std::optional<int>(static_cast<int>(*cls)) : std::nullopt,
                   static_cast<int>(cboSyozok->currentCode().value_or(0)));
}

// ---- staff master and appointment reason ----

void frmVek900::prsTbSksyoku()
{
    const PaymentKey key = currentKey();
    // When the staff code is not found in SKSYOKU, the message is shown and endProcess(1) is
    // called.
    if (findStaff(syoku_, key.staffCode) != 0) {
        message(vek::kMsgStaffMissing, MsgIcon::Critical);
        vek::ui::endProcess(1);
    }
    // The reason valid in the processing month, whatever month is on screen.
    const int appointClass = static_cast<int>(cboKyuseq->currentCode().value_or(0));
    const std::int64_t reason =
        appointmentReason(appointmentSlots(syoku_), key.department, processingMonth(), key.payType, appointClass);
    // Only reasons 1 to 10 index the name table, e.g. reason 1 reads gNameTbl[0]. prsNameLoad(3)
    // is called before the table is read.
    if (reason >= 1 && reason <= 10) {
        vek::ui::prsNameLoad(3);
        lblHature->setText(vek::nameTable().gNameTbl[static_cast<std::size_t>(reason - 1)].trimmed());
    } else {
        lblHature->clear(); // no reason, or a code the name table has no place for
    }
    // The grade label is built from the staff record's KGOKYU text and KGOGHO amount.
    lblKyugo->setText(gradeStepLabel(syoku_.TBRec(QStringLiteral("KGOKYU")).toText(),
                                     syoku_.TBRec(QStringLiteral("KGOGHO")).toAmount()));
}

// ---- amounts, totals, record ----

PayValues frmVek900::screenValues() const
{
    PayValues v;
    for (std::size_t i = 0; i < kPayFieldCount; ++i) {
        // Each field is read by its index, which matches the PayField order used when the boxes
        // were stored.
        v[static_cast<PayField>(i)] = fields_[i]->value();
    }
    return v;
}

void frmVek900::showValues(const PayValues& v)
{
    for (std::size_t i = 0; i < kPayFieldCount; ++i) {
        fields_[i]->setValue(v[static_cast<PayField>(i)]);
    }
}

void frmVek900::putTotals(const PayValues& v)
{
    // Only the computed totals, hidden Kazeig included, are written back; the typed amounts stay
    // as the clerk left them.
    for (PayField f : {PayField::Ssikyu, PayField::Kazeig, PayField::Kougok, PayField::Sasihk}) {
        field(f)->setValue(v[f]);
    }
}

void frmVek900::prsKeisan()
{
    PayValues v = screenValues();
    // The totals are computed from the screen values under the chosen pay type, which may be
    // empty.
    vek::computeTotals(v, chosenPayType());
    putTotals(v);
}

bool frmVek900::prfTokgyoChek()
{
    return specialDutyMatches(vek::managementRecordOf(kanri_).specialDutyUnitPrices(), screenValues());
}

bool frmVek900::prfTbSksykeiRead()
{
    // A result of 0 means found. prsDspSet then reads the record's fields through sykei_.TBRec.
    return vek::findRecord(sykei_, vek::paymentRecordKey(currentKey())) == 0;
}

void frmVek900::prsDspSet()
{
    // The March-bonus flag is passed to valuesFromRecord. The totals are then recomputed from the
    // shown items, not taken from the record.
    const bool march = isMarchBonus(chosenPayType(), screenMonth());
    showValues(valuesFromRecord([this](const QString& f) { return sykei_.TBRec(f); }, march));
    prsKeisan();
}

void frmVek900::prsTbSksykeiWrite()
{
    // The totals stored are always those of the items stored.
    prsKeisan();
    // The record is made from the key, a copy of staff master fields, the screen amounts, the
    // month and the management record's bonus ratios, and stored under the payment record key.
    const PaymentKey key = currentKey();
    const StaffCopy staff = staffCopyOf([this](const QString& f) { return syoku_.TBRec(f); });
    const RecordFields fields =
        recordFields(key, staff, screenValues(), screenMonth(), bonusRatios(vek::managementRecordOf(kanri_)));
    storeOrEnd(db_, sykei_, vek::paymentRecordKey(key), fields);
}

void frmVek900::prsTbSksykeidel()
{
    // The record is deleted under the same key that currentKey gives for reading and storing.
    deleteOrEnd(db_, sykei_, vek::paymentRecordKey(currentKey()));
}

// ---- function keys ----

void frmVek900::beforeRead()
{
    // The staff master is read first so the reason and grade labels show. The amounts are then
    // cleared, and the layout is set from the pay type, or 0 when none is chosen.
    prsTbSksyoku();
    prsInpClr();
    prsDspInp(chosenPayType().value_or(0));
}

bool frmVek900::confirmStore()
{
    // A matching special-duty amount stores without asking; otherwise the clerk decides whether to
    // store.
    if (prfTokgyoChek()) {
        return true;
    }
    const QString text = vek::twoPartText(QStringLiteral("特殊業務手当の金額が回数と一致していません。"),
                                          QStringLiteral("このまま更新しますか？"));
    if (message(text, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes) {
        return true;
    }
    // Back to the amount to correct; the bonus records have it closed.
    vek::ui::NumericEntry* tokgyo = field(PayField::Tokgyo);
    (tokgyo->isEnabledTo(this) ? tokgyo : field(PayField::Kyuyo))->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmVek900::prsPf05()
{
    prsSyokcdHelp();
}

void frmVek900::prsSyokcdHelp()
{
    // The search helper is made once, on first use, unless setStaffHelp has already given one.
    if (!help_) {
        help_ = std::make_unique<clsVek911>(db_.DBDatabase(), this);
    }
    // All five values are read from the helper before any is used. A staff code above zero chooses
    // the staff.
    const Amount code = help_->Syokcd_Help_Kyuyo();
    const Amount month = help_->Get_Kyuyo_Skyuym();
    const QString department = help_->Get_Kyuyo_Syozok();
    const std::int16_t payType = help_->Get_Kyuyo_Kyusyu();
    const std::int16_t appointClass = help_->Get_Kyuyo_Kyuseq();

    if (code > Amount()) {
        cboSyokcd->chooseCode(code.floorInt());
    }
    // The rest of the key is filled and read only when month, department and pay type all came
    // back. The class is optional.
    if (month > Amount() && !department.isEmpty() && payType > 0) {
        da2Skyuym->setFocus(Qt::OtherFocusReason);
        da2Skyuym->SetValue(month);
        cboSyozok->chooseCode(vek::departmentNumber(department));
        cboKyusyu->chooseCode(payType);
        if (appointClass > 0) {
            cboKyuseq->chooseCode(appointClass);
        }
        // The focus moves to function key button 10, and then prsPf10 runs the read.
        cmdPFKEY(10)->setFocus(Qt::OtherFocusReason);
        prsPf10();
    }
}

} // namespace vek900
