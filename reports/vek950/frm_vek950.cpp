/*
 * Builds and drives the resident tax summary window on top of ReportWindow, whose hooks it
 * overrides. The constructor lays out eight finance-office boxes, three school-group boxes, a
 * start/end month pair and the period-only box. openTables opens both databases and their tables
 * and fills the office captions from the name table. checkBeforeRun validates the choices and
 * stores the month range in selection_. runWork copies the boxes into selection_, totals the staff
 * table into tables_ and passes tables, selection, captions, date and municipality table to
 * writeSummary. Clicks on labels reach their check boxes through eventFilter.
 */
#include "frm_vek950.h"

#include "dao_status.h"
#include "dao_status_check.h"
#include "dao_status_message.h"
#include "form_layout.h"
#include "management_record.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "office_short_name.h"
#include "pf_key_captions.h"
#include "screen_geometry.h"
#include "shared_messages.h"
#include "table_open.h"

#include <QEvent>

namespace vek950 {

using vek::Amount;
using vek::DbValue;
using vek::MsgIcon;
using vek::twipsRect;
using vek::ui::checkOrEnd;
using vek::ui::placedHeading;
using vek::ui::placedLabel;

QString caption()
{
    return QStringLiteral("住民税集計表印刷");
}

// An empty today leaves today_ empty, and runWork then falls back to QDate::currentDate().
frmVek950::frmVek950(std::function<QDate()> today, QWidget* parent)
    : ReportWindow(QString::fromUtf16(kSummaryProgramText), QString::fromUtf16(kSummaryOverlayForm), parent),
      today_(std::move(today))
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek950"));
    setBodySize(vek::twipsSize(9000, 4800));
    buildScreen();

    setKeys(reportKeys());

    // The load: centred, the newest era for the months, the status texts.
    placeCentred();
    // The era is given to both month entries before any value is set; prsFormSet later fills them
    // with the processing month.
    prsEraSet();
    vek::prsDaoNameSet(QStringLiteral("VEK.dat"), QStringLiteral("SkSyoku"), QStringLiteral("Vek950"));
}

frmVek950::~frmVek950() = default;

void frmVek950::buildScreen()
{
    QWidget* b = body();
    placedHeading(QStringLiteral("財務選択"), twipsRect(300, 240, 4200, 330), b);
    // Offices use indexes 1 to 8, so element 0 of chkZaimu and lblZaimu stays null. They fall into
    // two columns of four: i = 6 gives column 1, row 1, placing the box at x 450 + 2100 = 2550 and
    // y 700 + 400 = 1100 twips.
    for (int i = 1; i <= 8; ++i) {
        const int column = (i - 1) / 4;
        const int row = (i - 1) % 4;
        chkZaimu[i] = new QCheckBox(b);
        chkZaimu[i]->setObjectName(QStringLiteral("chkZaimu_%1").arg(i));
        chkZaimu[i]->setGeometry(twipsRect(450 + column * 2100, 700 + row * 400, 300, 330));
        lblZaimu[i] = placedLabel(QString(), twipsRect(780 + column * 2100, 700 + row * 400, 1500, 330), b);
        lblZaimu[i]->setObjectName(QStringLiteral("lblZaimu_%1").arg(i));
        // The filter lets a click on the caption toggle the box beside it; see eventFilter.
        lblZaimu[i]->installEventFilter(this);
    }

    placedHeading(QStringLiteral("学校選択"), twipsRect(4800, 240, 3900, 330), b);
    const QString groups[] = {QStringLiteral("全　体"), QStringLiteral("小学校"), QStringLiteral("中学校")};
    // Group index 0 is the whole, 1 elementary and 2 junior high, the same numbering
    // schoolGroupName uses when printing.
    for (int g = 0; g < kGroupIndexes; ++g) {
        chkGakkou[g] = new QCheckBox(b);
        chkGakkou[g]->setObjectName(QStringLiteral("chkGakkou_%1").arg(g));
        chkGakkou[g]->setGeometry(twipsRect(4950 + g * 1300, 700, 300, 330));
        lblGakkou[g] = placedLabel(groups[g], twipsRect(5280 + g * 1300, 700, 900, 330), b);
        lblGakkou[g]->setObjectName(QStringLiteral("lblGakkou_%1").arg(g));
        lblGakkou[g]->installEventFilter(this);
    }

    placedHeading(QStringLiteral("日付範囲"), twipsRect(4800, 1300, 3900, 330), b);
    da2Start = new vek::ui::YearMonthEntry(b);
    da2Start->setObjectName(QStringLiteral("da2Start"));
    da2Start->setGeometry(twipsRect(4800, 1760, 1700, 330));
    placedLabel(QStringLiteral("～"), twipsRect(6560, 1760, 400, 330), b);
    da2End = new vek::ui::YearMonthEntry(b);
    da2End->setObjectName(QStringLiteral("da2End"));
    da2End->setGeometry(twipsRect(7000, 1760, 1700, 330));

    chkKikan = new QCheckBox(b);
    chkKikan->setObjectName(QStringLiteral("chkKikan"));
    chkKikan->setGeometry(twipsRect(4950, 2400, 300, 330));
    lblKikan = placedLabel(QStringLiteral("期間合計のみ"), twipsRect(5280, 2400, 1800, 330), b);
    lblKikan->setObjectName(QStringLiteral("lblKikan"));
    lblKikan->installEventFilter(this);

    QWidget* order[] = {chkZaimu[1], chkZaimu[2],  chkZaimu[3],  chkZaimu[4],  chkZaimu[5], chkZaimu[6], chkZaimu[7],
                        chkZaimu[8], chkGakkou[0], chkGakkou[1], chkGakkou[2], da2Start,    da2End,      chkKikan};
    // Each pair of neighbours in order is chained, so Tab runs offices 1 to 8, then the groups,
    // the two months and the period-only box.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

bool frmVek950::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the filtered labels are handled; each label is matched to its box by pointer
    // comparison.
    if (event->type() == QEvent::MouseButtonPress) {
        QCheckBox* box = nullptr;
        for (int i = 1; i <= 8; ++i) {
            if (watched == lblZaimu[i]) {
                box = chkZaimu[i];
            }
        }
        for (int g = 0; g < kGroupIndexes; ++g) {
            if (watched == lblGakkou[g]) {
                box = chkGakkou[g];
            }
        }
        if (watched == lblKikan) {
            box = chkKikan;
        }
        // A press on a label is consumed even when its box is disabled, so clicking the caption of
        // an office without a name changes nothing.
        if (box) {
            if (box->isEnabled()) {
                box->setFocus(Qt::MouseFocusReason);
                box->setChecked(!box->isChecked());
            }
            return true;
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

void frmVek950::prsEraSet()
{
    vek::ui::giveNewestEra({da2Start, da2End});
}

// ---- start-up and end ----

void frmVek950::openTables()
{
    // prsFormSet reads the processing month from kanri_, so the tables must be opened first.
    prsDbTbOpen();
    prsFormSet();
    chkZaimu[1]->setFocus(Qt::OtherFocusReason);
}

void frmVek950::prsDbTbOpen()
{
    vek::ui::openDatabaseOrEnd(db_, QStringLiteral("VEK.INI"));
    vek::ui::openManagementOrEnd(kanri_, db_, *this);
    // Only staff rows with KENSHICD above zero are read, in DSPKBN, KENSHICD, SYOKCD order;
    // prsTotalize walks this table.
    vek::ui::openTableOrEnd(syoku_, db_, QStringLiteral("SKSYOKU"), QStringLiteral("KENSHICD > 0"),
                            QStringLiteral("DSPKBN, KENSHICD, SYOKCD"));
    vek::ui::openDatabaseOrEnd(envDb_, QStringLiteral("VEKENV.INI"));
    // The municipality table is ordered by KENCD, SHICD; prfCityName looks up names in it while
    // printing.
    vek::ui::openTableOrEnd(cities_, envDb_, QStringLiteral("市町村"), QString(), QStringLiteral("KENCD, SHICD"));
}

void frmVek950::prsDbTbClose()
{
    // Tables and databases close in reverse of their opening order: the municipality table and its
    // database first, then kanri_ and syoku_, then the main database.
    checkOrEnd(cities_.DAO_TableClose());
    vek::ui::closeDatabaseOrEnd(envDb_);
    vek::ui::closeTablesOrEnd({&kanri_, &syoku_});
    vek::ui::closeDatabaseOrEnd(db_);
}

void frmVek950::closeTables()
{
    prsDbTbClose();
}

void frmVek950::prsFormSet()
{
    // Name table entries 0 to 7 belong to offices 1 to 8.
    vek::ui::prsNameLoad(2);
    for (int i = 1; i <= 8; ++i) {
        const QString name = vek::trimBlanks(vek::nameTable().gNameTbl[static_cast<std::size_t>(i - 1)]);
        captions_[static_cast<std::size_t>(i)] = vek::financeOfficeShortName(name);
        lblZaimu[i]->setText(captions_[static_cast<std::size_t>(i)]);
        // A blank office name disables both label and box, so that office can never be chosen.
        lblZaimu[i]->setEnabled(!name.isEmpty());
        chkZaimu[i]->setEnabled(!name.isEmpty());
    }
    // Both ends start at the processing month, giving a one-month range by default.
    const Amount month = vek::managementRecordOf(kanri_).processingMonth;
    da2Start->SetValue(month);
    da2End->SetValue(month);
}

// ---- print ----

void frmVek950::prsCondGet()
{
    // Clearing the whole array first leaves slot 0 and any slot past 8 false.
    selection_.office.fill(false);
    for (int i = 1; i <= 8; ++i) {
        selection_.office[static_cast<std::size_t>(i)] = chkZaimu[i]->isChecked();
    }
    for (int g = 0; g < kGroupIndexes; ++g) {
        selection_.group[static_cast<std::size_t>(g)] = chkGakkou[g]->isChecked();
    }
    selection_.periodOnly = chkKikan->isChecked();
}

// The checks run in order and stop at the first failure, which focuses the offending control,
// shows the message and returns false.
bool frmVek950::checkBeforeRun()
{
    auto fail = [this](QWidget* focus, const QString& text) {
        focus->setFocus(Qt::OtherFocusReason);
        message(text, MsgIcon::Exclamation);
        return false;
    };
    int offices = 0;
    for (int i = 1; i <= 8; ++i) {
        offices += chkZaimu[i]->isChecked() ? 1 : 0;
    }
    if (offices == 0) {
        return fail(chkZaimu[1], QStringLiteral("財務が選択されていません。"));
    }
    // All eight offices together are refused; at most seven may be chosen.
    if (offices == 8) {
        return fail(chkZaimu[1], QStringLiteral("選択できる財務は最大で７つです。"));
    }
    if (!chkGakkou[0]->isChecked() && !chkGakkou[1]->isChecked() && !chkGakkou[2]->isChecked()) {
        return fail(chkGakkou[0], QStringLiteral("学校が選択されていません。"));
    }
    const Amount start = da2Start->GetValue();
    const Amount end = da2End->GetValue();
    if (start.isZero()) {
        return fail(da2Start, QStringLiteral("開始日が入力されていません。"));
    }
    // A negative value from the month entry is treated as a month not on the calendar.
    if (start < Amount()) {
        return fail(da2Start, QStringLiteral("入力された開始日が暦上日ではありません。"));
    }
    if (end.isZero()) {
        return fail(da2End, QStringLiteral("終了日が入力されていません。"));
    }
    if (end < Amount()) {
        return fail(da2End, QStringLiteral("入力された終了日が暦上日ではありません。"));
    }
    if (start > end) {
        return fail(da2Start, QStringLiteral("開始日が終了日より後の日付になっています。"));
    }
    // A range longer than twelve months is refused; the count is kept for the per-month print
    // loop.
    const int count = prfMonthCount(start.floorInt(), end.floorInt());
    if (count > 12) {
        return fail(da2Start, QStringLiteral("日付範囲が１２か月を越えています。"));
    }
    // The months are stored only once every check has passed; runWork and the writer read them
    // from selection_.
    selection_.startMonth = start.floorInt();
    selection_.endMonth = end.floorInt();
    selection_.monthCount = count;
    return true;
}

vek::ReportRun frmVek950::runWork()
{
    prsCondGet();
    // A read that fails leaves incomplete totals: the status check ends the program.
    if (const int status = prsTotalize(syoku_, selection_, tables_); status < 0) {
        return vek::stopReport(status);
    }
    // Month 0, slot 0, office 0 and group 0 hold the grand total count, so zero here means no
    // staff row was totalled.
    dataFound_ = tables_.count(0, 0, 0, 0);
    if (dataFound_ == 0) {
        return vek::noReportData();
    }
    // Name table 4 supplies the era rows that eraText uses for the month and creation-date texts.
    vek::ui::prsNameLoad(4); // the era rows of the month texts
    return writeSummary({tables_, selection_, captions_, today_ ? today_() : QDate::currentDate(), cities_});
}

void frmVek950::afterPrint(const vek::ReportRun& run)
{
    // Focus returns to the first office box after every outcome except NoData.
    if (run.outcome != vek::ReportRun::Outcome::NoData) {
        chkZaimu[1]->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vek950
