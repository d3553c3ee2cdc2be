/*
 * Builds the restore window on top of MediumRunWindow and runs one restore from it. The
 * constructor adds the option group and the precedence combo to the select grid. openTables reads
 * the processing month and captions the month option. prfFPDIN checks the medium and merges the
 * payment file with the RestoreChoice that choice() builds from the controls. processingMonth_ is
 * filled by openTables and read by both the caption and choice(), so openTables must run before
 * any restore.
 */
#include "frm_vek985.h"

#include "backup_format.h"
#include "line_fault.h"
#include "medium_check.h"

#include "dao_status.h"
#include "dao_status_check.h"
#include "message_seam.h"
#include "name_load.h"
#include "name_table.h"
#include "shared_messages.h"
#include "wait_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>

namespace vek985 {

using vek::MsgIcon;
using namespace vek::saverestore;

frmVek985::frmVek985(QWidget* parent)
    : MediumRunWindow(QStringLiteral("給与支払データ復元処理"), QStringLiteral("frmVek985"), Database::Stores, parent)
{
    setBodySize(QSize(560, 230));

    fraCondition = new QGroupBox(QStringLiteral("復元ｵﾌﾟｼｮﾝ"), fraSelect);
    fraCondition->setObjectName(QStringLiteral("fraCondition"));
    auto* options = new QVBoxLayout(fraCondition);
    optAllRest = new QRadioButton(QStringLiteral("全てのﾃﾞｰﾀを復元する"), fraCondition);
    optAllRest->setObjectName(QStringLiteral("optAllRest"));
    // Created without text: its caption depends on the processing month, so openTables sets it.
    optYMRest = new QRadioButton(fraCondition);
    optYMRest->setObjectName(QStringLiteral("optYMRest"));
    // "All data" is the default, so a window left untouched restores every line of the file.
    optAllRest->setChecked(true);
    options->addWidget(optAllRest);
    options->addWidget(optYMRest);
    selectGrid()->addWidget(fraCondition, 1, 0, 1, 3);

    auto* sentence = new QVBoxLayout();
    sentence->addWidget(new QLabel(QStringLiteral("ﾌﾛｯﾋﾟｰ内の各ﾃﾞｰﾀがﾃﾞｰﾀﾍﾞｰｽに存在する場合"), fraSelect));
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("ﾌﾞﾛｯｸ番号と集計済み区分は"), fraSelect));
    cboUpdate = new QComboBox(fraSelect);
    cboUpdate->setObjectName(QStringLiteral("cboUpdate"));
    // The item order must match Precedence (File = 0, Database = 1, Reset = 2), because choice()
    // casts the current index straight to the enum.
    cboUpdate->addItems({QStringLiteral("ﾌﾛｯﾋﾟｰ"), QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ"), QStringLiteral("初期化")});
    cboUpdate->setCurrentIndex(0);
    row->addWidget(cboUpdate);
    row->addWidget(new QLabel(QStringLiteral("を"), fraSelect));
    row->addWidget(new QLabel(QStringLiteral("優先する。"), fraSelect));
    row->addStretch(1);
    sentence->addLayout(row);
    selectGrid()->addLayout(sentence, 2, 0, 1, 3);
}

void frmVek985::openTables()
{
    // A missing management record shows the critical message and ends the program; any other
    // failing status is left to checkOrEnd.
    const int found = readProcessingMonth(database(), &processingMonth_);
    if (found == vek::dao::NotFound) {
        message(vek::kMsgManagementMissing, MsgIcon::Critical);
        prsCloseAndEnd();
    }
    vek::ui::checkOrEnd(found);
    // processingMonth_ is yyyymm; times 100 plus 1 gives the month's first day, e.g. 202604 →
    // 20260401, which prfEraDate turns into the era-relative date the caption is built from.
    const vek::Amount eraDate = vek::ui::prfEraDate(processingMonth_ * 100 + vek::Amount::fromInt(1));
    optYMRest->setText(monthOptionCaption(vek::nameTable().gWarekiKJ, eraDate));
}

RestoreChoice frmVek985::choice() const
{
    RestoreChoice c;
    c.onlyProcessingMonth = optYMRest->isChecked();
    c.processingMonth = processingMonth_;
    // An index of -1 (no current item) is clamped to 0, i.e. Precedence::File.
    c.precedence = static_cast<Precedence>(std::max(0, cboUpdate->currentIndex()));
    return c;
}

bool frmVek985::prfFPDIN()
{
    fraSelect->setEnabled(false);
    const QString drive = chosenDrive();
    QString path;
    // Both the payment file and the block file must be on the medium, but only the payment file's
    // path is kept, because only it is merged.
    if (!prfMediumReady(drive)
        || !prfMediumHolds(drive, paymentLayout().file, wrongMediumMessage(drive, windowTitle()), &path)
        || !prfMediumHolds(drive, blockLayout().file, wrongMediumMessage(drive, windowTitle()))) {
        return false;
    }

    const RestoreChoice chosen = choice();
    // The wait guard sits in an optional so that reset() ends it right after the merge, before any
    // message box; processEvents then lets the screen repaint.
    std::optional<vek::ui::WaitGuard> wait(std::in_place, this);
    // One pass: a refused file leaves the table as it was.
    const RestoreResult merged = mergeBackupFile(database(), path, chosen);
    wait.reset();
    vek::ui::processEvents();
    // A negative database status goes to checkOrEnd; a refused line or an unreadable file instead
    // shows its reason and returns the window to idle.
    if (merged.status < 0) {
        vek::ui::checkOrEnd(merged.status);
    }
    if (!merged.ok()) {
        return prfBackToIdle(refusedFileMessage(merged.reason(), windowTitle()));
    }
    return true;
}

} // namespace vek985
