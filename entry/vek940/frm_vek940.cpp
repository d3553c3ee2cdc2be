#include "frm_vek940.h"

#include "dao_status_check.h"
#include "form_layout.h"
#include "key_checks.h"
#include "management_record.h"
#include "name_load.h"
#include "name_table.h"
#include "readable_text.h"
#include "shared_messages.h"
#include "table_open.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vek940 {

using vek::Amount;
using vek::ui::checkOrEnd;

namespace {

const QString kCaption = QStringLiteral("給与集計データ入力");

vek::ui::CodeComboBox* list(const char* name, QWidget* parent)
{
    auto* c = new vek::ui::CodeComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(220);
    return c;
}

int codeOf(const vek::ui::CodeComboBox* list)
{
    return static_cast<int>(list->currentCode().value_or(0));
}

} // namespace

frmVek940::frmVek940(QWidget* parent) : KeyedRecordWindow(parent)
{
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("frmVek940"));
    buildScreen();
    // Whether the clerk can store at all is said before the name table is read:
    // a data folder the clerk may not write then gives this one message, not
    // the name table's open failure first.
    vek::ui::prsDbStoreCheck(QStringLiteral("VEK.INI"), windowTitle());
    vek::ui::giveNewestEra({da3Skyuy, da2Skyuym});
    // The year left empty shows the processing month's calendar year.
    keepDateDefault(da3Skyuy, [this] { return processingMonth() * 100 + Amount::fromInt(1); });
    keepDateDefault(da2Skyuym, [this] { return processingMonth(); });
    connect(griTeate, &vek::ui::NumericGrid::amountLeftChanged, this, [this] { prsKeisan(); });
    setUpKeyedModes();
}

void frmVek940::buildScreen()
{
    // Top to bottom: the key, the head count, the amounts. Seven amount boxes a
    // row, each wide enough for its longest value, take nearly the whole width
    // of a 1024 x 768 screen: the head count stands above them, the margins are tight.
    auto* outer = new QVBoxLayout(body());
    outer->setContentsMargins(2, 4, 2, 4);
    outer->setSpacing(4);

    // Key: two rows of three, each control right of its caption.
    fraKey = vek::ui::namedFrame(QStringLiteral("fraKey"), body());
    auto* k = new QGridLayout(fraKey);
    da3Skyuy = new vek::ui::YearEntry(fraKey);
    da3Skyuy->setObjectName(QStringLiteral("da3Skyuy"));
    da2Skyuym = new vek::ui::YearMonthEntry(fraKey);
    da2Skyuym->setObjectName(QStringLiteral("da2Skyuym"));
    cboSyochu = list("cboSyochu", fraKey);
    cboSyochu->addItemWithCode(QStringLiteral("4:小学校"), 4);
    cboSyochu->addItemWithCode(QStringLiteral("5:中学校"), 5);
    cboZaimu = list("cboZaimu", fraKey);
    cboSyosyu = list("cboSyosyu", fraKey);
    cboHatjiu = list("cboHatjiu", fraKey);
    const std::pair<const char*, QWidget*> keys[] = {
        {"処理年度", da3Skyuy}, {"支給年月", da2Skyuym},   {"小中区分", cboSyochu},
        {"財務区分", cboZaimu}, {"職種コード", cboSyosyu}, {"発令事由", cboHatjiu},
    };
    for (int i = 0; i < 6; ++i) {
        k->addWidget(vek::ui::captionLabel(QString::fromUtf8(keys[i].first), fraKey, Qt::AlignRight), i / 3,
                     (i % 3) * 2);
        k->addWidget(keys[i].second, i / 3, (i % 3) * 2 + 1, Qt::AlignLeft);
    }
    k->setColumnStretch(5, 1);
    outer->addWidget(fraKey);

    // Head count.
    fraNinzu = vek::ui::namedFrame(QStringLiteral("fraNinzu"), body());
    auto* n = new QHBoxLayout(fraNinzu);
    n->setContentsMargins(4, 4, 4, 4);
    n->setSpacing(4);
    n->addWidget(vek::ui::verticalCaption(QStringLiteral("人数"), fraNinzu));
    griNinzu = new vek::ui::NumericGrid(ninzuFields(), 1, fraNinzu);
    n->addWidget(griNinzu, 0, Qt::AlignTop);
    nu1Ninzu = griNinzu->box(0);
    outer->addWidget(fraNinzu, 0, Qt::AlignLeft);

    // Amounts and totals.
    fraTeate = vek::ui::namedFrame(QStringLiteral("fraTeate"), body());
    auto* t = new QHBoxLayout(fraTeate);
    t->setContentsMargins(4, 4, 4, 4);
    t->setSpacing(4);
    t->addWidget(vek::ui::verticalCaption(QStringLiteral("　　　手　　　　当"), fraTeate));
    griTeate = new vek::ui::NumericGrid(teateFields(false), kTeateColumns, fraTeate);
    t->addWidget(griTeate);
    outer->addWidget(fraTeate, 0, Qt::AlignLeft);
    outer->addStretch(1);

    Label31 = griTeate->label(Kinben1);
    Label31->setObjectName(QStringLiteral("Label31"));
    Label33 = griTeate->label(Kinben2);
    Label33->setObjectName(QStringLiteral("Label33"));
    griTeate->box(Kinben2)->setEnabled(false);

    // The key of the record on screen stays readable in the closed key frame.
    vek::ui::keepTextReadableWhenOff(fraKey);

    // Focus: the six keys, the head count, the amounts row by row, then the keys.
    QWidget* previous = nullptr;
    auto chain = [&](QWidget* next) {
        if (previous) {
            setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const auto& key : keys) {
        chain(key.second);
    }
    chain(nu1Ninzu);
    for (int i = 0; i < griTeate->count(); ++i) {
        if (griTeate->box(i)) {
            chain(griTeate->box(i));
        }
    }
    for (int i = 0; i < 12; ++i) {
        chain(cmdPFKEY(i));
    }
}

// ---- start-up and end ----

void frmVek940::openTables()
{
    vek::ui::openDatabaseForStoreOrEnd(db_, QStringLiteral("VEK.INI"), windowTitle());
    vek::ui::openManagementOrEnd(kanri_, db_, *this);
    vek::ui::openTableOrEnd(sumi_, db_, QStringLiteral("SKSUMI"), teateFields(false));
    vek::ui::checkFieldsOrEnd(teateFields(true), sumi_);
    vek::ui::checkFieldsOrEnd(ninzuFields(), sumi_);
    prsCboSet();
}

void frmVek940::closeTables()
{
    vek::ui::closeTablesOrEnd({&kanri_, &sumi_});
    vek::ui::closeDatabaseOrEnd(db_);
}

Amount frmVek940::processingMonth() const
{
    return vek::managementRecordOf(kanri_).processingMonth;
}

void frmVek940::prsCboSet()
{
    // Finance categories are the finance office names, then job types, then reasons.
    const std::pair<std::int16_t, vek::ui::CodeComboBox*> lists[] = {{2, cboZaimu}, {1, cboSyosyu}, {3, cboHatjiu}};
    for (const auto& [kind, list] : lists) {
        vek::ui::prsNameLoad(kind);
        for (const NameItem& item : nameItems(vek::nameTable().gNameTbl)) {
            list->addItemWithCode(item.text, item.code);
        }
        list->setCurrentIndex(-1);
    }
}

// ---- screen ----

void frmVek940::clearScreen()
{
    prsKeyClr();
    prsInpClr();
    prsDspInp(0);
}

void frmVek940::prsKeyClr()
{
    da3Skyuy->SetValue(Amount());
    da2Skyuym->SetValue(Amount());
    for (vek::ui::CodeComboBox* list : {cboSyochu, cboZaimu, cboSyosyu, cboHatjiu}) {
        list->setCurrentIndex(-1);
    }
}

void frmVek940::prsInpClr()
{
    griNinzu->clear();
    griTeate->clear();
}

void frmVek940::prsDspInp(int mode)
{
    fraKey->setEnabled(mode == 0);
    fraNinzu->setEnabled(mode == 1);
    fraTeate->setEnabled(mode == 1);
}

void frmVek940::modeChanged(int mode)
{
    Label31->setText(kCaptionKinben);
    Label33->setText(QString());
    if (mode == vek::ui::KeyEntryMode) {
        return;
    }
    const bool march = isMarch(da2Skyuym->GetValue());
    if (march) {
        Label31->setText(kCaptionZogeP);
        Label33->setText(kCaptionZogeM);
    }
    griTeate->box(Kinben2)->setEnabled(march);
}

void frmVek940::prsKeisan()
{
    const Totals t = aggregationTotals(griTeate->values());
    griTeate->box(Gokei02)->setValue(t.gokei02);
    griTeate->box(Gokei03)->setValue(t.gokei03);
    griTeate->box(Sogokei)->setValue(t.sogokei);
}

// ---- F11 ----

AggregationKey frmVek940::currentKey() const
{
    return {da3Skyuy->GetValue(), da2Skyuym->GetValue(), codeOf(cboSyochu),
            codeOf(cboZaimu),     codeOf(cboSyosyu),     codeOf(cboHatjiu)};
}

bool frmVek940::prfKeyInpChek()
{
    return vek::ui::passKeyChecks(*this,
                                  {
                                      {da3Skyuy->GetValue() <= Amount(), vek::kMsgFiscalYearMissing, da3Skyuy},
                                      {da2Skyuym->GetValue() <= Amount(), vek::kMsgPaymentMonthMissing, da2Skyuym},
                                      {!cboSyochu->currentCode(), kMsgSchoolKindMissing, cboSyochu},
                                      {!cboZaimu->currentCode(), kMsgFinanceMissing, cboZaimu},
                                      {!cboSyosyu->currentCode(), kMsgJobTypeMissing, cboSyosyu},
                                      {!cboHatjiu->currentCode(), kMsgReasonMissing, cboHatjiu},
                                  });
}

bool frmVek940::prfTbSksumiRead()
{
    // Any result but found counts as not found; the status is not checked.
    return vek::findRecord(sumi_, recordKey(currentKey())) == 0;
}

void frmVek940::prsDspSet()
{
    vek::FieldValues ninzu;
    vek::FieldValues teate;
    // March: KMZOGEP and KMZOGEM; other months KINBEN, the second box stays 0.
    checkOrEnd(vek::readFields(ninzuFields(), sumi_, ninzu));
    checkOrEnd(vek::readFields(teateFields(isMarch(da2Skyuym->GetValue())), sumi_, teate));
    griNinzu->setValues(ninzu);
    griTeate->setValues(teate);
    prsKeisan();
}

// ---- F12 and F5 ----

void frmVek940::storeRecord()
{
    const AggregationKey key = currentKey();
    storeOrEnd(db_, sumi_, recordKey(key), recordFields(key, nu1Ninzu->value(), griTeate->values()));
}

void frmVek940::deleteRecord()
{
    deleteOrEnd(db_, sumi_, recordKey(currentKey()));
}

} // namespace vek940
