#include "frm_vek900.h"

#include "pay_rules.h"
#include "payment_store.h"
#include "staff_help_dialog.h"

#include "dao_status_check.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "readable_text.h"
#include "wait_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vek900 {

using vek::Amount;
using vek::DbValue;
using vek::MsgAnswer;
using vek::MsgButtons;
using vek::MsgIcon;
using vek::ui::prsDaoStatusCheck;

namespace {

constexpr int kStrict = 0; // the status check's tolerant flag: every failure ends the program

// An open gives the record count or a failure; only the failure is a status.
int openStatus(std::int64_t countOrStatus)
{
    return countOrStatus < 0 ? static_cast<int>(countOrStatus) : 0;
}

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMinimumWidth(36);
    return l;
}

} // namespace

frmVek900::frmVek900(QWidget* parent) : PfKeyWindow(parent)
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek900"));

    auto* body = new QVBoxLayout(this->body());
    body->setContentsMargins(8, 4, 8, 4);
    body->setSpacing(4);
    buildKeyFrame(this->body());
    body->addWidget(fraKey);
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
    // The taxable amount is computed and stored but never shown.
    auto* label29 = new QLabel(QString::fromUtf8(payField(PayField::Kazeig).label), this->body());
    label29->setObjectName(QStringLiteral("Label29"));
    label29->hide();
    makeField(PayField::Kazeig, this->body())->hide();

    setAction(3, [this] { prsPf03(); });
    setAction(4, [this] { prsPf04(); });
    setAction(5, [this] { prsPf05(); });
    setAction(9, [this] { prsPf09(); });
    setAction(10, [this] { prsPf10(); });
    setAction(11, [this] { prsPf11(); });
    setModes({{0, {{5, QStringLiteral("検　索")}, {9, QStringLiteral("終　了")}, {10, QStringLiteral("読　込")}}},
              {1, {{3, QStringLiteral("取　消")}, {4, QStringLiteral("削　除")}, {11, QStringLiteral("更　新")}}},
              {2, {{3, QStringLiteral("取　消")}, {11, QStringLiteral("更　新")}}}});
    cnsSetPFMode(0);

    // The newest era of the name table for the month control.
    vek::ui::giveNewestEra({da2Skyuym});
}

frmVek900::~frmVek900()
{
    // Destroying the window takes the focus from the control that holds it; the
    // leave handlers must not run then, when the tables are already gone.
    QObject::disconnect(da2Skyuym, nullptr, this, nullptr);
    for (vek::ui::NumericEntry* f : fields_) {
        QObject::disconnect(f, nullptr, this, nullptr);
    }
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
    setTabOrder(cboSyokcd, da2Skyuym);
    setTabOrder(da2Skyuym, cboKyusyu);
    setTabOrder(cboKyusyu, cboSyozok);
    setTabOrder(cboSyozok, cboKyuseq);

    // While a record is on screen its key and looked-up names stay readable.
    vek::ui::keepTextReadableWhenOff(fraKey);

    syozokBox_ = new CodeBox(CodeList::Department, cboSyozok, txtDummy);
    syokcdBox_ = new CodeBox(CodeList::Staff, cboSyokcd, txtDummy2);

    connect(cboKyusyu, &QComboBox::currentIndexChanged, this, [this] { onPayTypeChosen(); });
    connect(da2Skyuym, &vek::ui::DateEntryBase::focusLeft, this, [this] { onMonthLeft(); });
}

vek::ui::NumericEntry* frmVek900::makeField(PayField f, QWidget* parent)
{
    const PayFieldInfo& info = payField(f);
    auto* e = new vek::ui::NumericEntry(QString::fromLatin1(info.mask), info.length, parent);
    e->setObjectName(QString::fromLatin1(info.control));
    if (info.recomputesOnLeave) {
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
    row->addWidget(titleLabel(title, fra), 0, Qt::AlignTop);
    auto* g = new QGridLayout();
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(0);
    row->addLayout(g);
    row->addStretch(1);
    int n = 0;
    for (const PayFieldInfo& info : payFields()) {
        if (info.frame != frame) {
            continue;
        }
        auto* label = new QLabel(QString::fromUtf8(info.label), fra);
        if (info.field == PayField::Kinben) {
            Label31 = label;
            Label31->setObjectName(QStringLiteral("Label31"));
        }
        g->addWidget(label, (n / columns) * 2, n % columns);
        g->addWidget(makeField(info.field, fra), (n / columns) * 2 + 1, n % columns);
        ++n;
    }
    return fra;
}

QFrame* frmVek900::buildEtcFrame(QWidget* parent)
{
    using F = PayField;
    auto* fra = new QFrame(parent);
    auto* row = new QHBoxLayout(fra);
    row->setContentsMargins(0, 2, 0, 2);
    row->addWidget(titleLabel(QStringLiteral("他"), fra));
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

void frmVek900::Form_Set()
{
    prsDbOpen();
    prsTbOpen();
    prsDspClr();
    cboSyokcd->setFocus(Qt::OtherFocusReason);
}

void frmVek900::prsDbOpen()
{
    db_.setDBIniNameString(QStringLiteral("VEK.INI"));
    prsDaoStatusCheck(db_.DAO_DBOpen(), kStrict);
}

void frmVek900::prsDbClose()
{
    prsDaoStatusCheck(db_.DAO_DBClose(), kStrict);
}

void frmVek900::prsTbOpen()
{
    const DbValue kanriKey = DbValue::text(QStringLiteral("KANRI"));
    kanri_.setTBDatabase(db_.DBDatabase());
    kanri_.setTBNameString(QStringLiteral("SKKANRI"));
    prsDaoStatusCheck(openStatus(kanri_.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {kanriKey})), kStrict);
    if (kanri_.DAO_RecFind(1, QStringLiteral("KEY = ?"), {kanriKey}) != 0) {
        message(QStringLiteral("管理マスタが読込できません。"), MsgIcon::Critical);
        vek::ui::endProcess(1);
    }
    fillStaffList();
    fillDepartmentList();
    sykei_.setTBDatabase(db_.DBDatabase());
    sykei_.setTBNameString(QStringLiteral("SKSYKEI"));
    // Only ever searched by key: opened without counting its records.
    prsDaoStatusCheck(sykei_.DAO_TableOpenUncounted(QString(), QString()), kStrict);
}

void frmVek900::fillStaffList()
{
    // A failed open is not reported: the list stays empty and no key passes.
    syoku_.setTBDatabase(db_.DBDatabase());
    syoku_.setTBNameString(QStringLiteral("SKSYOKU"));
    const std::int64_t count = syoku_.DAO_TableOpen(QString(), QStringLiteral("SYOKCD"));
    int status = syoku_.DAO_RecRead(1);
    for (std::int64_t i = 1; i <= count && status == 0; ++i) {
        const Amount code = syoku_.TBRec(QStringLiteral("SYOKCD")).toAmount();
        const QString digits = QString::number(code.floorInt()).rightJustified(7, QLatin1Char('0')).right(7);
        cboSyokcd->addCodeItem(digits, syoku_.TBRec(QStringLiteral("SIMKNJ")).toText(), code.floorInt());
        status = syoku_.DAO_RecRead(2);
    }
}

void frmVek900::fillDepartmentList()
{
    syozk_.setTBDatabase(db_.DBDatabase());
    syozk_.setTBNameString(QStringLiteral("SKSYOZK"));
    const std::int64_t count = syozk_.DAO_TableOpen(QString(), QStringLiteral("SYOZOK"));
    int status = syozk_.DAO_RecRead(1);
    for (std::int64_t i = 1; i <= count && status == 0; ++i) {
        const QString code = syozk_.TBRec(QStringLiteral("SYOZOK")).toText();
        cboSyozok->addCodeItem(code, syozk_.TBRec(QStringLiteral("SZKKNJ")).toText(), departmentNumber(code));
        status = syozk_.DAO_RecRead(2);
    }
}

void frmVek900::prsTbClose()
{
    for (vek::clsTbAccess* t : {&kanri_, &syoku_, &syozk_, &sykei_}) {
        prsDaoStatusCheck(t->DAO_TableClose(), kStrict);
    }
}

void frmVek900::closeEvent(QCloseEvent* event)
{
    // Closing the window is the end key where the end key is on; in the record
    // modes it is ignored, so that a record on screen is never dropped unasked.
    event->ignore();
    if (cmdPFKEY(9)->isEnabled()) {
        pressKey(9);
    }
}

// ---- screen clear and set-up ----

Amount frmVek900::processingMonth() const
{
    return kanri_.TBRec(QStringLiteral("SYORID")).toAmount();
}

std::optional<int> frmVek900::chosenPayType() const
{
    const std::optional<qint64> code = cboKyusyu->currentCode();
    return code ? std::optional<int>(static_cast<int>(*code)) : std::nullopt;
}

int frmVek900::screenMonth() const
{
    return monthOf(da2Skyuym->GetValue());
}

void frmVek900::prsDspClr()
{
    prsKeyClr();
    prsInpClr();
    prsDspInp(0);
    cnsSetPFMode(0);
}

void frmVek900::prsKeyClr()
{
    cboSyokcd->setCurrentIndex(-1);
    da2Skyuym->SetValue(processingMonth());
    cboKyusyu->setCurrentIndex(-1);
    cboSyozok->setCurrentIndex(-1);
    cboKyuseq->setCurrentIndex(-1);
    lblHature->clear();
    lblKyugo->clear();
}

void frmVek900::prsInpClr()
{
    for (vek::ui::NumericEntry* f : fields_) {
        f->setValue(Amount());
    }
    const std::optional<int> payType = chosenPayType();
    if (!payType) {
        Label31->setText(diligenceCaption(false));
    } else if (isMarchBonus(payType, screenMonth())) {
        Label31->setText(diligenceCaption(true));
    }
}

void frmVek900::prsItemEnabled()
{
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
    const std::optional<bool> classOn = classListEnabled(chosenPayType());
    if (!classOn) {
        return;
    }
    cboKyuseq->setEnabled(*classOn);
    if (!*classOn) {
        cboKyuseq->setCurrentIndex(-1);
    }
}

void frmVek900::onMonthLeft()
{
    if (da2Skyuym->GetValue() <= Amount()) {
        da2Skyuym->SetValue(processingMonth());
    }
}

bool frmVek900::prfKeyInpChek()
{
    const KeyEntry key{cboSyokcd->currentIndex() >= 0, da2Skyuym->GetValue(), chosenPayType(),
                       cboSyozok->currentIndex() >= 0, cboKyuseq->currentIndex() >= 0};
    const std::optional<KeyProblem> problem = checkKey(key);
    if (!problem) {
        return true;
    }
    vek::ui::showMessage(keyProblemMessage(*problem));
    QWidget* focus = nullptr;
    switch (problem->focus) {
    case KeyControl::Staff: focus = cboSyokcd; break;
    case KeyControl::Month: focus = da2Skyuym; break;
    case KeyControl::PayType: focus = cboKyusyu; break;
    case KeyControl::Department: focus = cboSyozok; break;
    case KeyControl::Class: focus = cboKyuseq; break;
    }
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

PaymentKey frmVek900::currentKey() const
{
    const std::optional<qint64> cls = cboKyuseq->currentCode();
    return makeKey(Amount::fromInt(cboSyokcd->currentCode().value_or(0)), chosenPayType().value_or(0),
                   da2Skyuym->GetValue(),
                   cls ? std::optional<int>(static_cast<int>(*cls)) : std::nullopt,
                   static_cast<int>(cboSyozok->currentCode().value_or(0)));
}

// ---- staff master and appointment reason ----

void frmVek900::prsTbSksyoku()
{
    const PaymentKey key = currentKey();
    if (findStaff(syoku_, key.staffCode) != 0) {
        message(QStringLiteral("職員マスタが読込できません。"), MsgIcon::Critical);
        vek::ui::endProcess(1);
    }
    // The reason valid in the processing month, whatever month is on screen.
    const int appointClass = static_cast<int>(cboKyuseq->currentCode().value_or(0));
    const std::int64_t reason =
        appointmentReason(appointmentSlots(syoku_), key.department, processingMonth(), key.payType, appointClass);
    if (reason >= 1 && reason <= 10) {
        vek::ui::prsNameLoad(3);
        lblHature->setText(vek::nameTable().gNameTbl[static_cast<std::size_t>(reason - 1)].trimmed());
    } else {
        lblHature->clear(); // no reason, or a code the name table has no place for
    }
    lblKyugo->setText(gradeStepLabel(syoku_.TBRec(QStringLiteral("KGOKYU")).toText(),
                                     syoku_.TBRec(QStringLiteral("KGOGHO")).toAmount()));
}

// ---- amounts, totals, record ----

PayValues frmVek900::screenValues() const
{
    PayValues v;
    for (std::size_t i = 0; i < kPayFieldCount; ++i) {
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
    for (PayField f : {PayField::Ssikyu, PayField::Kazeig, PayField::Kougok, PayField::Sasihk}) {
        field(f)->setValue(v[f]);
    }
}

void frmVek900::prsKeisan()
{
    PayValues v = screenValues();
    computeTotals(v, chosenPayType());
    putTotals(v);
}

bool frmVek900::prfTokgyoChek()
{
    return specialDutyMatches(managementValues(kanri_).unitPrices, screenValues());
}

bool frmVek900::prfTbSksykeiRead()
{
    return findPayment(sykei_, currentKey()) == 0;
}

void frmVek900::prsDspSet()
{
    const bool march = isMarchBonus(chosenPayType(), screenMonth());
    showValues(valuesFromRecord([this](const QString& f) { return sykei_.TBRec(f); }, march));
    prsKeisan();
}

void frmVek900::prsTbSksykeiWrite()
{
    // The totals stored are always those of the items stored.
    prsKeisan();
    const PaymentKey key = currentKey();
    const StaffCopy staff = staffCopyOf([this](const QString& f) { return syoku_.TBRec(f); });
    const RecordFields fields =
        recordFields(key, staff, screenValues(), screenMonth(), managementValues(kanri_).ratios);
    const int status = storePayment(db_, sykei_, key, fields);
    if (status < 0) {
        prsDaoStatusCheck(status, kStrict);
    }
}

void frmVek900::prsTbSksykeidel()
{
    const int status = deletePayment(db_, sykei_, currentKey());
    if (status == kDeleteNotFound) {
        message(deleteNotFoundText(sykei_.TBNameString()), MsgIcon::Critical);
        prsPf09();
        return;
    }
    if (status < 0) {
        prsDaoStatusCheck(status, kStrict);
    }
}

// ---- function keys ----

void frmVek900::prsPf03()
{
    prsDspClr();
    cboSyokcd->setFocus(Qt::OtherFocusReason);
}

void frmVek900::prsPf04()
{
    if (message(QStringLiteral("データを削除しますか？"), MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        return;
    }
    prsTbSksykeidel();
    prsDspClr();
    cboSyokcd->setFocus(Qt::OtherFocusReason);
}

void frmVek900::prsPf05()
{
    prsSyokcdHelp();
}

void frmVek900::prsPf09()
{
    prsTbClose();
    prsDbClose();
    vek::ui::endProcess(0);
}

void frmVek900::prsPf10()
{
    if (!prfKeyInpChek()) {
        return;
    }
    prsTbSksyoku();
    prsInpClr();
    prsDspInp(chosenPayType().value_or(0));
    if (prfTbSksykeiRead()) {
        prsDspSet();
        cnsSetPFMode(1);
    } else {
        cnsSetPFMode(2);
    }
    field(PayField::Kyuyo)->setFocus(Qt::OtherFocusReason);
}

void frmVek900::prsPf11()
{
    if (!prfTokgyoChek()) {
        const QString text = vek::twoPartText(QStringLiteral("特殊業務手当の金額が回数と一致していません。"),
                                              QStringLiteral("このまま更新しますか？"));
        if (message(text, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
            // Back to the amount to correct; the bonus records have it closed.
            vek::ui::NumericEntry* tokgyo = field(PayField::Tokgyo);
            (tokgyo->isEnabledTo(this) ? tokgyo : field(PayField::Kyuyo))->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    {
        vek::ui::WaitGuard wait(this);
        prsTbSksykeiWrite();
        prsDspClr();
    }
    vek::ui::processEvents();
    cboSyokcd->setFocus(Qt::OtherFocusReason);
}

void frmVek900::prsSyokcdHelp()
{
    if (!help_) {
        help_ = std::make_unique<clsVek911>(db_.DBDatabase(), this);
    }
    const Amount code = help_->Syokcd_Help_Kyuyo();
    const Amount month = help_->Get_Kyuyo_Skyuym();
    const QString department = help_->Get_Kyuyo_Syozok();
    const std::int16_t payType = help_->Get_Kyuyo_Kyusyu();
    const std::int16_t appointClass = help_->Get_Kyuyo_Kyuseq();

    if (code > Amount()) {
        cboSyokcd->chooseCode(code.floorInt());
    }
    if (month > Amount() && !department.isEmpty() && payType > 0) {
        da2Skyuym->setFocus(Qt::OtherFocusReason);
        da2Skyuym->SetValue(month);
        cboSyozok->chooseCode(departmentNumber(department));
        cboKyusyu->chooseCode(payType);
        if (appointClass > 0) {
            cboKyuseq->chooseCode(appointClass);
        }
        cmdPFKEY(10)->setFocus(Qt::OtherFocusReason);
        prsPf10();
    }
}

} // namespace vek900
