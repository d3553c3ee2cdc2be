/*
 * Builds the update window and runs its three keys. F1 takes a path from an injected chooser or
 * the file dialog, keeps it only if its first line is the header, and enables F12 once a path is
 * held. F12 reads and checks the whole file with readPrefectureFile, then hands it to
 * prsPrefectureUpdate, whose progress callback steps the gauge by tenths. The running_ flag and
 * the disabled keys keep a run from being restarted or the window closed midway, and prsIdle
 * afterwards puts the keys, cursor, gauge and message back. The window stays disabled from
 * construction until gnsStart has made its start checks.
 */
#include "frm_vek998.h"

#include "prefecture_file.h"
#include "prefecture_update.h"

#include "admin_warning.h"
#include "dao_status_check.h"
#include "deploy_settings.h"
#include "file_dialog.h"
#include "message_seam.h"
#include "pf_key_captions.h"
#include "removable_media.h"
#include "screen_geometry.h"
#include "system_checks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QVBoxLayout>

namespace vek998 {

using vek::MsgIcon;

namespace {

constexpr int kFileKey = vek::PfF1;
constexpr int kEndKey = vek::PfF10;
constexpr int kRunKey = vek::PfF12;
// The gauge advances at most nine times in tenths, then jumps to 100 %.
constexpr int kGaugeSteps = 9;

} // namespace

QString frmVek998::restingMessage()
{
    return QStringLiteral(
        "都道府県・市町村データの一括更新を行います。\r\n\r\n更新元のＣＳＶファイルを指定してください。");
}

QString frmVek998::chosenMessage(const QString& path)
{
    return QStringLiteral("都道府県・市町村データの一括更新を行います。\r\n\r\n") + QDir::toNativeSeparators(path);
}

QString frmVek998::idleMessage() const
{
    // The field is filled only through F1, so an empty field means no file has been chosen yet.
    const QString path = txtFullPass->text();
    return path.isEmpty() ? restingMessage() : chosenMessage(path);
}

frmVek998::frmVek998(QWidget* parent) : PfKeyWindow(parent)
{
    setWindowTitle(caption());
    setObjectName(QStringLiteral("frmVek998"));
    setKeyPressOrder(vek::ui::KeyPressOrder::ActionOnly);

    // The grid holds the path row, then the gauge and the message, each spanning both columns.
    auto* body = new QGridLayout(this->body());
    body->setContentsMargins(12, 8, 12, 8);
    body->setVerticalSpacing(10);
    body->addWidget(new QLabel(QStringLiteral("更新元ファイル"), this->body()), 0, 0);
    txtFullPass = new QLineEdit(this->body());
    txtFullPass->setObjectName(QStringLiteral("txtFullPass"));
    txtFullPass->setReadOnly(true); // a path comes from F1 only, after its header check
    txtFullPass->setMinimumWidth(vek::twips(7500));
    body->addWidget(txtFullPass, 0, 1);

    fraGauge = new QGroupBox(QStringLiteral("進行状況"), this->body());
    fraGauge->setObjectName(QStringLiteral("fraGauge"));
    auto* gauge = new QVBoxLayout(fraGauge);
    prgGauge = new QProgressBar(fraGauge);
    prgGauge->setObjectName(QStringLiteral("prgGauge"));
    prgGauge->setRange(0, 100);
    prgGauge->setFormat(QStringLiteral("%p %"));
    prgGauge->setAlignment(Qt::AlignCenter);
    gauge->addWidget(prgGauge);
    body->addWidget(fraGauge, 1, 0, 1, 2);

    lblMsg = new QLabel(this->body());
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setMinimumHeight(vek::twips(1200));
    body->addWidget(lblMsg, 2, 0, 1, 2);

    setKeys({{kFileKey, QStringLiteral("ファイル"), [this] { prsPf00(); }},
             {kEndKey, vek::kPfEnd, [this] { prsPf09(); }},
             {kRunKey, vek::kPfRun, [this] { prsPf11(); }}});
    setKeyEnabled(kRunKey, false); // on once a file is chosen
    setGauge(0);
    showMessageText(restingMessage());
    // Enabled by gnsStart once the start checks have passed.
    setEnabled(false);
}

void frmVek998::gnsStart()
{
    // OS version 1 without administrator rights shows the warning and ends with status 0.
    if (vek::gnfOsVersion() == 1 && vek::gnfIsAdmin() == 0) {
        vek::ui::gnsAdminWarning(caption());
        vek::ui::endProcess(0);
    }
    // The run stores into the environment database: one it cannot write is said now.
    vek::ui::prsDbStoreCheck(QStringLiteral("VEKENV.INI"), caption());
    setEnabled(true);
}

void frmVek998::showMessageText(const QString& text)
{
    // The label breaks lines at LF.
    QString shown = text;
    // replace edits the string it is called on, so a copy of the const argument is changed.
    lblMsg->setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmVek998::setGauge(int percent)
{
    prgGauge->setValue(percent);
    // Emits on every set, including the return to 0 in prsIdle.
    emit gaugeChanged(percent);
}

void frmVek998::setHourglass(bool on)
{
    // Qt stacks override cursors, so a repeated set would need as many restores; the flag keeps
    // exactly one pushed while on.
    if (on == hourglass_) {
        return;
    }
    hourglass_ = on;
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

QString frmVek998::offeredFolder() const
{
    // The folder of the file chosen last, else the first drive, else the home folder.
    const QFileInfo last(txtFullPass->text().trimmed());
    // A path whose folder no longer exists falls through to the drives.
    if (!last.filePath().isEmpty() && last.dir().exists()) {
        return last.absolutePath();
    }
    const QStringList drives = vek::driveRoots();
    return drives.isEmpty() ? QDir::homePath() : drives.first();
}

QList<QUrl> frmVek998::offeredSidebar() const
{
    QList<QUrl> urls;
    for (const QString& root : vek::driveRoots()) {
        urls << QUrl::fromLocalFile(root);
    }
    return urls;
}

QString frmVek998::prfCsvFileOpen()
{
    const QString folder = offeredFolder();
    QString path;
    if (chooser_) {
        // An injected chooser stands in for the dialog and gets the same offered folder.
        path = chooser_(folder);
    } else {
        vek::ui::FileDialogRequest request;
        request.title = QStringLiteral("ファイルを開く");
        request.folder = folder;
        request.filter = QStringLiteral("都道府県・市町村ＣＳＶデータ (*.CSV *.csv)");
        request.sidebar = offeredSidebar();
        path = vek::ui::chooseFile(this, request);
    }
    // An empty path means cancelled and returns without a message.
    if (path.isEmpty()) {
        return {};
    }
    // A file without the header line is refused with a warning, and the earlier choice, if any,
    // stays in the field.
    if (!prfHeaderCheck(path)) {
        message(notUpdateFileText(), MsgIcon::Exclamation);
        return {};
    }
    return path;
}

void frmVek998::prsPf00()
{
    // F1 is off while the dialog is open, so a second press cannot open another one.
    setKeyEnabled(kFileKey, false);
    const QString path = prfCsvFileOpen();
    if (!path.isEmpty()) {
        txtFullPass->setText(path);
        showMessageText(chosenMessage(path));
    }
    // Tested on the field rather than on the new path, so a cancelled choice keeps an earlier file
    // runnable.
    if (!txtFullPass->text().isEmpty()) {
        setKeyEnabled(kRunKey, true);
        cmdPFKEY(kRunKey)->setFocus();
    } else {
        setKeyEnabled(kRunKey, false);
    }
    setKeyEnabled(kFileKey, true);
}

void frmVek998::prsPf09()
{
    vek::ui::endProcess(0);
}

void frmVek998::closeEvent(QCloseEvent* event)
{
    // Closing the window ends the program as F10 does, but not during a run.
    if (running_) {
        event->ignore();
        return;
    }
    prsPf09();
}

void frmVek998::prsPf11()
{
    if (txtFullPass->text().isEmpty()) {
        return;
    }
    // The keys go off and running_ is set before the first processEvents, so events handled
    // meanwhile can neither start a second run nor close the window.
    running_ = true;
    for (int key : {kFileKey, kEndKey, kRunKey}) {
        setKeyEnabled(key, false);
    }
    setHourglass(true);
    showMessageText(runningMessage());
    vek::ui::processEvents();

    // Every line is read and checked before anything changes.
    const PrefectureFile file = readPrefectureFile(txtFullPass->text(), vek::homePrefectureCode());
    if (!file.error.ok()) {
        setHourglass(false);
        message(file.error.text(), MsgIcon::Exclamation);
        prsIdle();
        return;
    }

    // Integer division: 900 lines give a step of 100 callbacks per tenth, so the gauge goes 10, 20
    // and on up to 100; below 9 lines the step is 0, ++sinceStep never equals it, and the gauge
    // stays at 10 until the final 100.
    const int step = file.lineCount / kGaugeSteps;
    int tenths = 1;
    setGauge(tenths * 10);
    vek::ui::processEvents();
    int sinceStep = 0;
    const int status = prsPrefectureUpdate(file, [&](int) {
        // tenths stops at 10, so further callbacks cannot push the gauge past 100.
        if (++sinceStep == step && tenths < kGaugeSteps + 1) {
            vek::ui::processEvents();
            ++tenths;
            setGauge(tenths * 10);
            sinceStep = 0;
            vek::ui::processEvents();
        }
    });
    vek::ui::checkOrEnd(status);
    vek::ui::processEvents();

    // The gauge shows 100 whatever tenth the callback reached.
    setGauge(100);
    vek::ui::processEvents();
    showMessageText(finishedMessage());
    prsWait(pauseMs_);
    prsIdle();
}

void frmVek998::prsWait(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The loop runs at least once, so events are handled even for a pause of 0.
    do {
        vek::ui::processEvents();
    } while (clock.elapsed() < milliseconds);
}

void frmVek998::prsIdle()
{
    showMessageText(idleMessage());
    setGauge(0);
    for (int key : {kRunKey, kEndKey, kFileKey}) {
        setKeyEnabled(key, true);
    }
    setHourglass(false);
    running_ = false;
    if (txtFullPass->isVisible()) {
        cmdPFKEY(kRunKey)->setFocus();
    }
    // A last processEvents lets the restored message, gauge and cursor show before returning.
    vek::ui::processEvents();
}

} // namespace vek998
