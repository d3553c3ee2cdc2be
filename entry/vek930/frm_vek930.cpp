/*
 * A single-record entry window for the management table. At start it opens the store database and
 * the one management row by its key, adding the row with table defaults when none exists. It then
 * loads the fiscal year, the processing month and the numeric boxes into the screen. buildScreen
 * makes one box per management field from the field table and keeps them in boxes_ by field
 * position, the order used for both loading and saving. F12 checks the two dates and edits the
 * current row in place behind a wait window; F5 reloads from the row; F10 closes the table and
 * database and ends the process.
 */
#include "frm_vek930.h"

#include "management_rules.h"

#include "dao_status_check.h"
#include "form_layout.h"
#include "key_checks.h"
#include "message_seam.h"
#include "name_load.h"
#include "numeric_grid.h"
#include "pf_key_captions.h"
#include "record_store.h"
#include "table_open.h"
#include "wait_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vek930 {

using vek::Amount;
using vek::KanriField;
using vek::ui::checkOrEnd;

namespace {

// Used as the window title, and the start-up store check takes windowTitle() from it.
const QString kCaption = QStringLiteral("管理マスタ入力");

} // namespace

frmVek930::frmVek930(QWidget* parent) : PfKeyWindow(parent)
{
    // Load: the caption, the names of the status message, the newest era.
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("frmVek930"));
    buildScreen();

    // Three keys, always on; the others stay without caption and off.
    setKeys({{vek::PfF5, vek::kPfCancel, [this] { prsPfCancel(); }},
             {vek::PfF10, vek::kPfEnd, [this] { prsPfEnd(); }},
             {vek::PfF12, vek::kPfUpdate, [this] { prsPfUpdate(); }}});

    vek::prsDaoNameSet(QStringLiteral("VEK.DAT"), QStringLiteral("SKKANRI"), QStringLiteral("VEK930"));
    // Whether the clerk can store at all is said before the name table is read:
    // a data folder the clerk may not write then gives this one message, not
    // the name table's open failure first.
    vek::ui::prsDbStoreCheck(QStringLiteral("VEK.INI"), windowTitle());
    prsEraSet();
}

void frmVek930::buildScreen()
{
    const vek::FieldTable specs = vek::managementFields();
    // A box with its unit right of it, centred under its column's caption
    // (or next to a caption on its left).
    auto cell = [&](KanriField f, QWidget* parent, bool centred = true) {
        // A field's enum value indexes both the spec table and boxes_, so the enum order must
        // match managementFields().
        const vek::FieldSpec& spec = specs[static_cast<std::size_t>(f)];
        auto* w = new QWidget(parent);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        // Without centring, the box sits at the left of its cell next to a caption on its left, as
        // the regional allowance does.
        if (centred) {
            row->addStretch(1);
        }
        vek::ui::NumericEntry* box = vek::ui::makeNumericBox(spec, w);
        // Each box is stored at its field's position, so the layout order below does not decide
        // the order of boxes_.
        boxes_[static_cast<std::size_t>(f)] = box;
        row->addWidget(box);
        // The spec's label is shown as the unit to the right of the box.
        auto* unit = new QLabel(QString::fromUtf8(spec.label), w);
        unit->setMinimumWidth(40);
        row->addWidget(unit);
        row->addStretch(1);
        return w;
    };

    auto* outer = new QVBoxLayout(body());
    outer->setContentsMargins(12, 8, 12, 8);
    outer->setSpacing(10);

    // Fiscal year and processing month.
    auto* dates = new QGridLayout();
    da3Nendo = new vek::ui::YearEntry(body());
    da3Nendo->setObjectName(QStringLiteral("da3Nendo"));
    da2Syorid = new vek::ui::YearMonthEntry(body());
    da2Syorid->setObjectName(QStringLiteral("da2Syorid"));
    dates->addWidget(vek::ui::captionLabel(QStringLiteral("処理年度"), body(), Qt::AlignLeft), 0, 0);
    dates->addWidget(da3Nendo, 0, 1);
    dates->addWidget(vek::ui::captionLabel(QStringLiteral("処理年月"), body(), Qt::AlignLeft), 1, 0);
    dates->addWidget(da2Syorid, 1, 1);
    dates->setColumnStretch(2, 1);
    outer->addLayout(dates);

    // Insurance rates and limits, child allowance and regional allowance.
    using K = KanriField;
    auto* fraHoken = new QFrame(body());
    fraHoken->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(fraHoken);
    g->addWidget(vek::ui::captionLabel(QStringLiteral("保険率"), fraHoken, Qt::AlignCenter), 0, 0, 2, 1);
    g->addWidget(vek::ui::captionLabel(QStringLiteral("通 常"), fraHoken, Qt::AlignCenter), 0, 1, 2, 1);
    g->addWidget(vek::ui::captionLabel(QStringLiteral("賞与に係る保険料"), fraHoken, Qt::AlignCenter), 0, 2, 1, 2);
    g->addWidget(vek::ui::captionLabel(QStringLiteral("個人負担分"), fraHoken, Qt::AlignCenter), 1, 2);
    g->addWidget(vek::ui::captionLabel(QStringLiteral("事業主負担分"), fraHoken, Qt::AlignCenter), 1, 3);
    g->addWidget(vek::ui::captionLabel(QStringLiteral("上限額"), fraHoken, Qt::AlignCenter), 0, 4, 2, 1);
    struct Row {
        const char* title;
        // An empty slot leaves its grid cell blank: care insurance has no upper limit.
        std::array<std::optional<K>, 4> fields;
    };
    const Row rows[] = {
        {"健康保険", {K::Kenko, K::Ketoko, K::Ketoji, K::Kengen}},
        {"厚生年金", {K::Kosei, K::Kotoko, K::Kotoji, K::Kosgen}},
        {"介護保険", {K::Kaigo, K::Katoko, K::Katoji, std::nullopt}},
    };
    // Rows 0 and 1 hold the two-line column captions, so the field rows start at 2.
    int r = 2;
    for (const Row& row : rows) {
        g->addWidget(vek::ui::captionLabel(QString::fromUtf8(row.title), fraHoken, Qt::AlignLeft), r, 0);
        for (int c = 0; c < 4; ++c) {
            if (row.fields[static_cast<std::size_t>(c)]) {
                // Column c + 1, because column 0 holds the row title.
                g->addWidget(cell(*row.fields[static_cast<std::size_t>(c)], fraHoken), r, c + 1);
            }
        }
        ++r;
    }
    g->addWidget(vek::ui::captionLabel(QStringLiteral("児童手当"), fraHoken, Qt::AlignLeft), r, 0);
    g->addWidget(cell(K::Jidou, fraHoken), r, 1);
    g->addWidget(vek::ui::captionLabel(QStringLiteral("地域手当"), fraHoken, Qt::AlignRight), r, 2);
    // The regional allowance sits in the bonus columns beside its right-aligned caption, so it is
    // not centred.
    g->addWidget(cell(K::Chirit, fraHoken, false), r, 3);
    outer->addWidget(fraHoken);

    // Bonus payment ratios.
    auto* fraWari = new QFrame(body());
    fraWari->setFrameShape(QFrame::StyledPanel);
    auto* w = new QGridLayout(fraWari);
    w->addWidget(vek::ui::captionLabel(QStringLiteral("支給割合"), fraWari, Qt::AlignCenter), 0, 0);
    w->addWidget(vek::ui::captionLabel(QStringLiteral("６月分"), fraWari, Qt::AlignCenter), 0, 1);
    w->addWidget(vek::ui::captionLabel(QStringLiteral("１２月分"), fraWari, Qt::AlignCenter), 0, 2);
    w->addWidget(vek::ui::captionLabel(QStringLiteral("期末手当"), fraWari, Qt::AlignLeft), 1, 0);
    w->addWidget(cell(K::Kmkm6, fraWari), 1, 1);
    w->addWidget(cell(K::Kmkm12, fraWari), 1, 2);
    w->addWidget(vek::ui::captionLabel(QStringLiteral("勤勉手当"), fraWari, Qt::AlignLeft), 2, 0);
    w->addWidget(cell(K::Kmkb6, fraWari), 2, 1);
    w->addWidget(cell(K::Kmkb12, fraWari), 2, 2);
    w->setColumnStretch(3, 1);
    outer->addWidget(fraWari);

    // Special-duty and daily-rate unit prices.
    auto* fraTanka = new QFrame(body());
    fraTanka->setFrameShape(QFrame::StyledPanel);
    auto* t = new QGridLayout(fraTanka);
    const char* dutyCaptions[] = {"5505単価", "5506/5507", "5508単価", "5509単価", "5510単価", "5512単価"};
    const K duties[] = {K::Toktan01, K::Toktan02, K::Toktan03, K::Toktan04, K::Toktan05, K::Toktan06};
    t->addWidget(vek::ui::captionLabel(QStringLiteral("特殊業務"), fraTanka, Qt::AlignLeft), 1, 0);
    // Captions go on row 0 and boxes on row 1 in the same column c + 1; the day-rate block repeats
    // this on rows 2 and 3.
    for (int c = 0; c < 6; ++c) {
        t->addWidget(vek::ui::captionLabel(QString::fromUtf8(dutyCaptions[c]), fraTanka, Qt::AlignCenter), 0, c + 1);
        t->addWidget(cell(duties[c], fraTanka), 1, c + 1);
    }
    const char* dayCaptions[] = {"事務大卒", "事務高卒", "栄養大卒", "栄養高卒"};
    const K days[] = {K::Nitan01, K::Nitan02, K::Nitan03, K::Nitan04};
    t->addWidget(vek::ui::captionLabel(QStringLiteral("日額者"), fraTanka, Qt::AlignLeft), 3, 0);
    for (int c = 0; c < 4; ++c) {
        t->addWidget(vek::ui::captionLabel(QString::fromUtf8(dayCaptions[c]), fraTanka, Qt::AlignCenter), 2, c + 1);
        t->addWidget(cell(days[c], fraTanka), 3, c + 1);
    }
    outer->addWidget(fraTanka);
    outer->addStretch(1);

    // The focus runs through the fields in the order they are stored, then to the keys.
    QWidget* previous = da3Nendo;
    setTabOrder(previous, da2Syorid);
    previous = da2Syorid;
    // The tab order follows boxes_, which is field order, not the order in which the grid shows
    // the boxes.
    for (vek::ui::NumericEntry* box : boxes_) {
        setTabOrder(previous, box);
        previous = box;
    }
    // All twelve function keys follow, including the ones left off.
    for (int i = 0; i < 12; ++i) {
        setTabOrder(previous, cmdPFKEY(i));
        previous = cmdPFKEY(i);
    }
}

void frmVek930::prsEraSet()
{
    vek::ui::giveNewestEra({da3Nendo, da2Syorid});
}

// ---- start-up and end ----

void frmVek930::gnsStrat()
{
    // Database before table before read: the table open takes db_'s database, and the read needs
    // the opened table.
    prsDBOpen();
    prsTBLOpen();
    prsTBLRead();
    da3Nendo->setFocus(Qt::OtherFocusReason);
}

void frmVek930::prsDBOpen()
{
    vek::ui::openDatabaseForStoreOrEnd(db_, QStringLiteral("VEK.INI"), windowTitle());
}

void frmVek930::prsDBClose()
{
    vek::ui::closeDatabaseOrEnd(db_);
}

void frmVek930::prsTBLOpen()
{
    kanri_.setTBDatabase(db_.DBDatabase());
    kanri_.setTBNameString(QStringLiteral("SKKANRI"));
    const vek::RecordKey key = vek::managementKey();
    // The number of rows matching the management key decides whether a row must be added.
    const std::int64_t count = kanri_.DAO_TableOpen(key.criteria, QString(), key.params);
    // With no row, a row with the key is added before the open status is checked.
    if (count == 0) {
        prsAddNew();
    }
    checkOrEnd(vek::ui::openStatus(count));
}

void frmVek930::prsAddNew()
{
    // The management record with every other field at the table's default.
    const vek::RecordKey key = vek::managementKey();
    // Only KEY is given, so every other field takes the table's default.
    checkOrEnd(vek::storeRecord(db_, kanri_, key, {{QStringLiteral("KEY"), key.params.front()}}));
}

void frmVek930::prsTBLClose()
{
    vek::ui::closeTablesOrEnd({&kanri_});
}

void frmVek930::prsTBLRead()
{
    // Record 1 of the opened set is made current before the fields are loaded from it.
    checkOrEnd(kanri_.DAO_RecRead(1));
    prsDBLoad();
}

// ---- record and screen ----

void frmVek930::prsDBLoad()
{
    vek::ManagementRecord record;
    // A field that holds no value (a record just added) shows as 0.
    checkOrEnd(vek::readManagementRecord(kanri_, record));
    // The year box is given a date built from both the fiscal year and the processing month, not
    // from the year alone.
    da3Nendo->SetValue(yearControlDate(record.fiscalYear, record.processingMonth));
    da2Syorid->SetValue(record.processingMonth);
    // boxes_ and record.values share field positions, so box i shows value i.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setValue(record.values[i]);
    }
}

vek::ManagementRecord frmVek930::prsDBSave() const
{
    vek::ManagementRecord record;
    record.fiscalYear = da3Nendo->GetValue();
    record.processingMonth = da2Syorid->GetValue();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Values are saved at the same positions prsDBLoad reads, so load and save mirror each
        // other.
        record.values[i] = boxes_[i]->value();
    }
    return record;
}

bool frmVek930::gnfDBCheck()
{
    // Only the first failing date check is reported, and its field decides where the focus goes.
    const std::optional<DateCheckFailure> failure = firstFailingDateCheck(da3Nendo->GetValue(), da2Syorid->GetValue());
    if (!failure) {
        return true;
    }
    QWidget* focus = failure->field == DateField::Year ? static_cast<QWidget*>(da3Nendo) : da2Syorid;
    return vek::ui::passKeyChecks(*this, {{true, failure->message, focus}});
}

void frmVek930::prsTBLEdit()
{
    // The record read at start, edited in place: the 29 shown fields only.
    checkOrEnd(vek::editCurrentRecord(db_, kanri_, vek::managementRecordFields(prsDBSave())));
}

// ---- keys ----

void frmVek930::prsPfCancel()
{
    // Reloads from the current row's field values, dropping any typing since the last store or the
    // start.
    prsDBLoad();
    da3Nendo->setFocus(Qt::OtherFocusReason);
}

void frmVek930::prsPfEnd()
{
    // The table is closed before the database, then the process ends with code 0.
    prsTBLClose();
    prsDBClose();
    vek::ui::endProcess(0);
}

void frmVek930::prsPfUpdate()
{
    // When a date check fails, nothing is stored and the screen stays as typed.
    if (!gnfDBCheck()) {
        return;
    }
    {
        // The wait window lives only for the scope of the edit.
        vek::ui::WaitGuard wait(this);
        prsTBLEdit();
    }
    // Pending events are handled after the wait window is gone, before the focus returns to the
    // year.
    vek::ui::processEvents();
    da3Nendo->setFocus(Qt::OtherFocusReason);
}

} // namespace vek930
