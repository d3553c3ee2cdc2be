/*
 * Builds and drives the window that prints the unprocessed insurance entry or exit roster. The
 * constructor lays out the month entry, the two radio groups and the two staff-code combos.
 * openTables opens the database and three tables, loads the short names and fills the combos from
 * SKSYOKU. Before each print, checkBeforeRun validates the month and code range and keeps the
 * month in month_. runWork then turns the widgets into a RosterRequest and hands the open SKSYOKU
 * and SKSYOZK tables to writeRoster. closeTables closes SKSYOKU and then the database.
 */
#include "frm_vek515.h"

#include "dao_status.h"
#include "dao_status_check.h"
#include "dao_status_message.h"
#include "form_layout.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "office_short_name.h"
#include "pf_key_captions.h"
#include "record_walk.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "staff_code.h"
#include "table_open.h"

#include <QEvent>
#include <QGroupBox>

namespace vek515 {

using vek::Amount;
using vek::DbValue;
using vek::MsgIcon;
using vek::twipsRect;
using vek::ui::checkOrEnd;
using vek::ui::placedLabel;

QString caption()
{
    return QStringLiteral("社保・雇用未処理資格取得喪失者名簿印刷");
}

// today_ is kept as given; an empty function makes runWork fall back to the system date.
frmVek515::frmVek515(std::function<QDate()> today, QWidget* parent)
    : ReportWindow(QString::fromUtf16(kRosterProgramId), QString::fromUtf16(kRosterOverlayForm), parent),
      today_(std::move(today))
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek515"));
    setBodySize(vek::twipsSize(8400, 4700));
    buildScreen();

    setKeys(reportKeys());

    // The load: centred, the newest era for the month, the status texts.
    placeCentred();
    vek::ui::giveNewestEra({da1Date});
    vek::prsDaoNameSet(QStringLiteral("VEK.dat"), QStringLiteral("SKSYOKU"), QStringLiteral("Vek510"));
}

frmVek515::~frmVek515() = default;

void frmVek515::buildScreen()
{
    QWidget* b = body();
    lblHoken[0] = placedLabel(QStringLiteral("処理年月"), twipsRect(600, 300, 1200, 330), b);
    da1Date = new vek::ui::YearMonthEntry(b);
    da1Date->setObjectName(QStringLiteral("da1Date"));
    da1Date->setGeometry(twipsRect(1900, 300, 2000, 330));

    auto* fraHoken = new QGroupBox(QStringLiteral("保　険"), b);
    fraHoken->setObjectName(QStringLiteral("fraHoken"));
    fraHoken->setGeometry(twipsRect(600, 900, 3300, 700));
    auto* fraKubun = new QGroupBox(QStringLiteral("区　分"), b);
    fraKubun->setObjectName(QStringLiteral("fraKubun"));
    fraKubun->setGeometry(twipsRect(4300, 900, 3300, 700));
    const QString hoken[] = {QString(), QStringLiteral("社　会"), QStringLiteral("雇　用")};
    const QString kubun[] = {QString(), QStringLiteral("取　得"), QStringLiteral("喪　失")};
    // Index 0 of the radio arrays stays empty so options 1 and 2 match their numbers. Option i
    // sits 1500 twips right of option i-1, with its label 300 twips right of the button: i = 2
    // puts the button at 1800 and its label at 2100.
    for (int i = 1; i <= 2; ++i) {
        const int left = 300 + (i - 1) * 1500;
        OptFlgHoken[i] = new QRadioButton(fraHoken);
        OptFlgHoken[i]->setObjectName(QStringLiteral("OptFlgHoken_%1").arg(i));
        OptFlgHoken[i]->setGeometry(twipsRect(left, 300, 300, 300));
        lblHoken[i] = placedLabel(hoken[i], twipsRect(left + 300, 300, 900, 300), fraHoken);
        OptFlgKubun[i] = new QRadioButton(fraKubun);
        OptFlgKubun[i]->setObjectName(QStringLiteral("OptFlgKubun_%1").arg(i));
        OptFlgKubun[i]->setGeometry(twipsRect(left, 300, 300, 300));
        lblKubun[i] = placedLabel(kubun[i], twipsRect(left + 300, 300, 900, 300), fraKubun);
        // The captions are watched so that a click on the text selects its option, see
        // eventFilter.
        lblHoken[i]->installEventFilter(this);
        lblKubun[i]->installEventFilter(this);
    }
    // Social and entry are the defaults; runWork reads only option 1 of each group, so option 1
    // unchecked means option 2.
    OptFlgHoken[1]->setChecked(true);
    OptFlgKubun[1]->setChecked(true);

    auto* fraRange = new QGroupBox(QStringLiteral("印刷範囲"), b);
    fraRange->setObjectName(QStringLiteral("fraRange"));
    fraRange->setGeometry(twipsRect(600, 1900, 7000, 1500));
    placedLabel(QStringLiteral("開　始"), twipsRect(300, 350, 3000, 300), fraRange);
    placedLabel(QStringLiteral("終　了"), twipsRect(3700, 350, 3000, 300), fraRange);
    placedLabel(QStringLiteral("～"), twipsRect(3300, 700, 400, 330), fraRange, Qt::AlignHCenter);
    for (int i = 0; i < 2; ++i) {
        cboCode[i] = new QComboBox(fraRange);
        cboCode[i]->setObjectName(QStringLiteral("cboCode_%1").arg(i));
        cboCode[i]->setEditable(false);
        cboCode[i]->setGeometry(twipsRect(300 + i * 3400, 700, 3000, 330));
    }

    setTabOrder(da1Date, OptFlgHoken[1]);
    setTabOrder(OptFlgHoken[1], OptFlgHoken[2]);
    setTabOrder(OptFlgHoken[2], OptFlgKubun[1]);
    setTabOrder(OptFlgKubun[1], OptFlgKubun[2]);
    setTabOrder(OptFlgKubun[2], cboCode[0]);
    setTabOrder(cboCode[0], cboCode[1]);
}

// A mouse press on the caption of either option focuses and checks its radio button and consumes
// the event. Every other event, including presses elsewhere, goes to the base window's filter.
bool frmVek515::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 2; ++i) {
            QRadioButton* option = watched == lblHoken[i] ? OptFlgHoken[i]
                : watched == lblKubun[i]                  ? OptFlgKubun[i]
                                                          : nullptr;
            if (option) {
                option->setFocus(Qt::MouseFocusReason);
                option->setChecked(true);
                return true;
            }
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

// ---- start-up and end ----

void frmVek515::openTables()
{
    // The order matters: the database must be open before the tables, and SKSYOKU must be open
    // before the combos are filled from it.
    prsDbOpen();
    prsTbOpen();
    prsSyokuListSet();
    da1Date->setFocus(Qt::OtherFocusReason);
}

void frmVek515::prsDbOpen()
{
    vek::ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
}

void frmVek515::prsTbOpen()
{
    struct Table {
        vek::clsTbAccess* table;
        const char* name;
        QString criteria;
        vek::DbParams params;
        const char* order;
        QString emptyMessage;
    };
    // SKKANRI is filtered on its KANRI key. SKSYOKU is sorted by SYOKCD, which both the combo
    // order and the roster walk's code range rely on.
    const Table tables[] = {
        {&kanri_,
         "SKKANRI",
         QStringLiteral("KEY = ?"),
         {DbValue::text(QStringLiteral("KANRI"))},
         "",
         vek::kMsgManagementMissing},
        {&syoku_, "SKSYOKU", QString(), {}, "SYOKCD", vek::kMsgNoData},
        {&syozk_, "SKSYOZK", QString(), {}, "SYOZOK", vek::kMsgDepartmentMissing},
    };
    for (const Table& t : tables) {
        const std::int64_t count = vek::ui::openTableOrEnd(*t.table, db_, QString::fromLatin1(t.name), t.criteria,
                                                           QString::fromLatin1(t.order), t.params);
        // A table that opens with no records shows that table's own message and ends the program
        // with code 1.
        if (count == 0) {
            message(t.emptyMessage, MsgIcon::Exclamation);
            vek::ui::endProcess(1);
        }
    }
    prsNameTableSet();
}

void frmVek515::prsNameTableSet()
{
    // Both loads fill the same gNameTbl, so the office names are copied before kind 1 replaces
    // them with job types. gNameTbl is 0-based while names_ is indexed by code, so office 1 reads
    // gNameTbl[0].
    vek::ui::prsNameLoad(2);
    for (int office = 1; office <= 9; ++office) {
        names_.officeShortNames[static_cast<std::size_t>(office)] =
            vek::financeOfficeShortName(vek::nameTable().gNameTbl[static_cast<std::size_t>(office - 1)]);
    }
    vek::ui::prsNameLoad(1);
    for (int job = 1; job <= 10; ++job) {
        names_.jobShortNames[static_cast<std::size_t>(job)] =
            jobTypeShortName(vek::nameTable().gNameTbl[static_cast<std::size_t>(job - 1)]);
    }
}

void frmVek515::prsSyokuListSet()
{
    QStringList items;
    // Each item is the formatted staff code, a colon and the kanji name, in SYOKCD order; runWork
    // later reads the code back from the first kStaffCodeWidth characters.
    checkOrEnd(vek::forEachRecord(syoku_, [&] {
        items << vek::staffCodeText(syoku_.TBRec(QStringLiteral("SYOKCD")).toInt()) + u':'
                + syoku_.TBRec(QStringLiteral("SIMKNJ")).toText();
    }));
    for (QComboBox* box : cboCode) {
        box->clear();
        box->addItems(items);
    }
    // The range defaults to the whole list, first member to last; with an empty list the end index
    // is -1 and no item is current.
    cboCode[0]->setCurrentIndex(0);
    cboCode[1]->setCurrentIndex(cboCode[1]->count() - 1);
}

void frmVek515::prsSyokuClose()
{
    checkOrEnd(syoku_.DAO_TableClose());
}

void frmVek515::prsDbClose()
{
    vek::ui::closeDatabaseOrEnd(db_);
}

void frmVek515::closeTables()
{
    prsSyokuClose();
    prsDbClose();
}

// ---- print ----

bool frmVek515::checkBeforeRun()
{
    month_ = da1Date->GetValue();
    if (month_.isZero()) {
        message(vek::kMsgProcessingMonthMissing, MsgIcon::Exclamation);
        return false;
    }
    if (month_ < Amount()) {
        message(QStringLiteral("入力された処理年月が暦上ではありません。"), MsgIcon::Exclamation);
        return false;
    }
    // Combo indices follow SYOKCD order, so an end before the start is refused; equal indices
    // print a single member.
    if (cboCode[1]->currentIndex() < cboCode[0]->currentIndex()) {
        cboCode[0]->setFocus(Qt::OtherFocusReason);
        message(QStringLiteral("開始職員コードが終了職員コードより後の職員コードになっています。"),
                MsgIcon::Exclamation);
        return false;
    }
    return true;
}

vek::ReportRun frmVek515::runWork()
{
    RosterRequest request;
    // month_ holds yyyymm. The title's month text below is converted from day 25 of that month,
    // month_ * 100 + 25, giving yyyymm25.
    request.month = month_.floorInt();
    request.insurance = OptFlgHoken[1]->isChecked() ? Insurance::Social : Insurance::Employment;
    request.kind = OptFlgKubun[1]->isChecked() ? RosterKind::Entry : RosterKind::Exit;
    // The title's month text loads the era rows that the line dates use.
    request.monthText = vek::ui::prfChgDate(month_ * 100 + Amount::fromInt(25), QStringLiteral("JYM"),
                                            QStringLiteral("DSP"), QStringLiteral("B"));
    // toLongLong gives 0 for an empty or non-numeric prefix, as when no item is selected.
    request.startCode = cboCode[0]->currentText().left(vek::kStaffCodeWidth).toLongLong();
    request.endCode = cboCode[1]->currentText().left(vek::kStaffCodeWidth).toLongLong();
    request.today = today_ ? today_() : QDate::currentDate();
    // The tables are passed by reference, so the run moves the record position of the window's own
    // open SKSYOKU.
    RosterTables tables{syoku_, syozk_};
    return writeRoster(tables, names_, request);
}

} // namespace vek515
