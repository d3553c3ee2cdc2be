/*
 * Window for entering a staff member's resident-tax place and monthly amounts. openTables fills
 * the prefecture list from the environment database's place table and the staff list from SKSYOKU,
 * then closes the place table; choosing a prefecture reopens that table to fill the municipality
 * list. On F11, prfChk001 requires a chosen staff member and finds its row, leaving it current in
 * syoku_. prsDSP002 then shows that row's place and amounts. On F12, prfChk011 requires both place
 * choices and prsUpdate edits the same current row, so the F11 find must come before any F12
 * store.
 */
#include "frm_vek912.h"

#include "resident_tax_rules.h"

#include "dao_status.h"
#include "dao_status_check.h"
#include "deploy_settings.h"
#include "key_checks.h"
#include "message_seam.h"
#include "readable_text.h"
#include "record_store.h"
#include "record_walk.h"
#include "shared_messages.h"
#include "staff_code.h"
#include "table_open.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vek912 {

using vek::Amount;
using vek::DbValue;
using vek::ui::checkOrEnd;

namespace {

const QString kCaption = QStringLiteral("住民税控除額入力");
const QString kPlaceTable = QStringLiteral("市町村");
// The place table is read in this order both for the prefecture list and for each municipality
// list.
const QString kPlaceOrder = QStringLiteral("DSPKBN, KENCD, SHICD");

} // namespace

frmVek912::frmVek912(QWidget* parent) : KeyedRecordWindow(parent)
{
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("frmVEK912"));
    buildScreen();
    setUpKeyedModes({}, false);
}

void frmVek912::buildScreen()
{
    auto* outer = new QVBoxLayout(body());
    outer->setContentsMargins(12, 8, 12, 8);
    outer->setSpacing(8);

    fraSyokcd = new QFrame(body());
    fraSyokcd->setObjectName(QStringLiteral("fraSyokcd"));
    fraSyokcd->setFrameShape(QFrame::StyledPanel);
    auto* staffRow = new QHBoxLayout(fraSyokcd);
    cboSyokcd = new vek::ui::CodeComboBox(fraSyokcd);
    cboSyokcd->setObjectName(QStringLiteral("cboSyokcd"));
    cboSyokcd->setMinimumWidth(300);
    auto* label2 = new QLabel(QStringLiteral("職員コード"), fraSyokcd);
    label2->setObjectName(QStringLiteral("Label2"));
    staffRow->addWidget(label2);
    staffRow->addWidget(cboSyokcd);
    staffRow->addStretch(1);
    outer->addWidget(fraSyokcd);

    fraKenShi = new QFrame(body());
    fraKenShi->setObjectName(QStringLiteral("fraKenShi"));
    fraKenShi->setFrameShape(QFrame::StyledPanel);
    auto* placeRow = new QHBoxLayout(fraKenShi);
    cboKencd = new vek::ui::CodeComboBox(fraKenShi);
    cboKencd->setObjectName(QStringLiteral("cboKencd"));
    cboKencd->setMinimumWidth(160);
    cboShicd = new vek::ui::CodeComboBox(fraKenShi);
    cboShicd->setObjectName(QStringLiteral("cboShicd"));
    cboShicd->setMinimumWidth(200);
    auto* label1 = new QLabel(QStringLiteral("都道府県"), fraKenShi);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label3 = new QLabel(QStringLiteral("市町村"), fraKenShi);
    label3->setObjectName(QStringLiteral("Label3"));
    placeRow->addWidget(label1);
    placeRow->addWidget(cboKencd);
    placeRow->addSpacing(16);
    placeRow->addWidget(label3);
    placeRow->addWidget(cboShicd);
    placeRow->addStretch(1);
    outer->addWidget(fraKenShi);

    fraMinzei = new QFrame(body());
    fraMinzei->setObjectName(QStringLiteral("fraMinzei"));
    fraMinzei->setFrameShape(QFrame::StyledPanel);
    auto* amountRow = new QHBoxLayout(fraMinzei);
    // One box per field of minzeiFields, laid out kMinzeiPerRow to a row; numMinzei maps a month
    // to its box.
    griMinzei = new vek::ui::NumericGrid(minzeiFields(), kMinzeiPerRow, fraMinzei);
    amountRow->addWidget(griMinzei);
    amountRow->addStretch(1);
    outer->addWidget(fraMinzei);
    outer->addStretch(1);

    // A staff member on screen stays readable in the closed staff frame.
    vek::ui::keepTextReadableWhenOff(fraSyokcd);

    // Qt emits activated only for a choice the user makes, not for setCurrentIndex, so clearing
    // the prefecture in prsClear leaves the municipality items in place.
    connect(cboKencd, &QComboBox::activated, this, [this] { prsShicdSet(); });
}

vek::ui::NumericEntry* frmVek912::numMinzei(int month) const
{
    // A month with no box gives a negative index, so callers get nullptr and must check for it.
    const int i = minzeiIndex(month);
    return i < 0 ? nullptr : griMinzei->box(i);
}

// ---- start-up and end ----

void frmVek912::gnsShown()
{
    KeyedRecordWindow::gnsShown();
    prsHomeCheck();
}

void frmVek912::openTables()
{
    // Whether the clerk can store at all is said before either database is
    // opened: a data folder the clerk may not write then gives this one message,
    // not the environment database's open failure first.
    vek::ui::prsDbStoreCheck(QStringLiteral("VEK.INI"), windowTitle());
    // The prefectures of the environment database, then the staff of the main one.
    vek::ui::openDatabaseOrEnd(envDb_, QStringLiteral("VEKENV.INI"));
    // Only place rows whose SHICD is 0 are read, so the prefecture list gets one item per such
    // row.
    vek::ui::openTableOrEnd(shicho_, envDb_, kPlaceTable, QStringLiteral("SHICD = ?"), kPlaceOrder,
                            {DbValue::integer(0)});
    vek::ui::openDatabaseForStoreOrEnd(db_, QStringLiteral("VEK.INI"), windowTitle());
    vek::ui::openTableOrEnd(syoku_, db_, QStringLiteral("SKSYOKU"), minzeiFields());
    prsJinjiSet();
    prsKencdSet();
    // The place table is closed once the prefecture list is full; prsShicdSet reopens it with its
    // own filter each time.
    checkOrEnd(shicho_.DAO_TableClose());
    home_ = vek::homePrefectureCode();
}

void frmVek912::closeTables()
{
    // prsTaxDbClose: the staff table, the main database, the environment database.
    vek::ui::closeTablesOrEnd({&syoku_});
    vek::ui::closeDatabaseOrEnd(db_);
    vek::ui::closeDatabaseOrEnd(envDb_);
}

void frmVek912::prsHomeCheck()
{
    // A zero home code raises the message once; homeChecked_ keeps it from repeating if the window
    // is shown again.
    if (home_ || homeChecked_) {
        return;
    }
    homeChecked_ = true;
    message(homePrefectureMissingText(), vek::MsgIcon::Exclamation);
}

// ---- lists ----

void frmVek912::prsJinjiSet()
{
    // In the order the table yields the rows.
    checkOrEnd(vek::forEachRecord(syoku_, [this] {
        const std::int64_t code = syoku_.TBRec(QStringLiteral("SYOKCD")).toInt();
        // The number is kept as the item's code, so currentCode later returns it without parsing
        // the shown text.
        cboSyokcd->addCodeItem(vek::staffCodeText(code), syoku_.TBRec(QStringLiteral("SIMKNJ")).toText(), code);
    }));
}

void frmVek912::prsKencdSet()
{
    checkOrEnd(vek::forEachRecord(shicho_, [this] {
        const std::int64_t code = shicho_.TBRec(QStringLiteral("KENCD")).toInt();
        cboKencd->addCodeItem(prefectureCodeText(static_cast<int>(code)),
                              shicho_.TBRec(QStringLiteral("KENNAM")).toText(), code);
    }));
}

void frmVek912::prsShicdSet()
{
    const std::optional<qint64> prefecture = cboKencd->currentCode();
    // With no prefecture chosen, the municipality list is left as it is.
    if (!prefecture) {
        return;
    }
    // Cleared first so items of the previously chosen prefecture do not remain.
    cboShicd->clear();
    // SHICD > 0 excludes the rows with SHICD 0 that fed the prefecture list.
    vek::ui::openTableOrEnd(shicho_, envDb_, kPlaceTable, QStringLiteral("KENCD = ? AND SHICD > 0"), kPlaceOrder,
                            {DbValue::integer(*prefecture)});
    checkOrEnd(vek::forEachRecord(shicho_, [this] {
        const std::int64_t code = shicho_.TBRec(QStringLiteral("SHICD")).toInt();
        cboShicd->addCodeItem(municipalityCodeText(static_cast<int>(code)),
                              shicho_.TBRec(QStringLiteral("SHINAM")).toText(), code);
    }));
    // No municipality is preselected; the clerk chooses one, or prsDSP002 does for a stored place.
    cboShicd->setCurrentIndex(-1);
    checkOrEnd(shicho_.DAO_TableClose());
}

// ---- modes ----

void frmVek912::prsDSP001()
{
    backToKeyEntry();
    cboSyokcd->setFocus(Qt::OtherFocusReason);
}

void frmVek912::clearScreen()
{
    fraSyokcd->setEnabled(true);
    fraKenShi->setEnabled(false);
    fraMinzei->setEnabled(false);
    // clearScreen also drops the staff choice, while prsClear keeps it and clears only the place
    // and amounts.
    cboSyokcd->setCurrentIndex(-1);
    prsClear();
}

void frmVek912::prsClear()
{
    // The municipality list keeps its items; only the choices and amounts go.
    cboKencd->setCurrentIndex(-1);
    cboShicd->setCurrentIndex(-1);
    griMinzei->clear();
}

void frmVek912::openInputs()
{
    fraSyokcd->setEnabled(false);
    fraKenShi->setEnabled(true);
    fraMinzei->setEnabled(true);
}

// ---- F11 ----

bool frmVek912::prfChk001()
{
    const std::optional<qint64> staff = cboSyokcd->currentCode();
    // A separate first check keeps the table from being searched, and staff from being
    // dereferenced, when no staff member is chosen.
    if (!vek::ui::passKeyChecks(*this, {{!staff, kMsgStaffNotChosen, cboSyokcd}})) {
        return false;
    }
    // A staff member no longer in the table stays unread, so no store can
    // write into the row that happens to be current.
    return vek::ui::passKeyChecks(*this, {{!prsReadJinji(*staff), vek::kMsgStaffMissing, cboSyokcd}});
}

bool frmVek912::prsReadJinji(qint64 staffCode)
{
    // A found row becomes current for prsDSP002 and prsUpdate; NotFound gives false, and any other
    // failing status goes to checkOrEnd.
    const int status = syoku_.DAO_RecFind(1, QStringLiteral("SYOKCD = ?"), {DbValue::integer(staffCode)});
    if (status == vek::dao::NotFound) {
        return false;
    }
    checkOrEnd(status);
    return true;
}

void frmVek912::prsDSP002()
{
    const PlaceCode place = splitPlaceCode(syoku_.TBRec(QStringLiteral("KENSHICD")).toAmount());
    // Choosing the prefecture fills the municipality list for it.
    const bool prefectureChosen = place.prefecture >= 1 && cboKencd->chooseCode(place.prefecture);
    if (prefectureChosen && place.municipality >= 1) {
        // A municipality missing from the list gives index -1, which leaves no municipality
        // chosen.
        cboShicd->setCurrentIndex(cboShicd->indexOfCode(place.municipality));
    }
    vek::FieldValues amounts;
    // The amounts come from the row F11 made current.
    checkOrEnd(vek::readFields(minzeiFields(), syoku_, amounts));
    griMinzei->setValues(amounts);
}

// ---- F12 ----

bool frmVek912::prfChk011()
{
    return vek::ui::passKeyChecks(*this,
                                  {
                                      {!cboKencd->currentCode(), kMsgPrefectureNotChosen, cboKencd},
                                      {!cboShicd->currentCode(), kMsgMunicipalityNotChosen, cboShicd},
                                  });
}

void frmVek912::prsUpdate()
{
    // One edit and one update of the row F11 made current.
    const int prefecture = static_cast<int>(*cboKencd->currentCode());
    const int municipality = static_cast<int>(*cboShicd->currentCode());
    const vek::RecordFields fields = staffRecordFields(prefecture, municipality, griMinzei->values(), home_);

    // The edit goes to syoku_'s current row, the one prsReadJinji found on F11.
    checkOrEnd(vek::editRecord(syoku_, fields));
}

} // namespace vek912
