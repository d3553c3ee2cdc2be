#pragma once

// The prefecture and municipality update window "都道府県・市町村データ一括更新".
// F1 ファイル chooses the source file (only a file whose first line is the
// header passes), F12 実行 replaces the table 市町村 with it, F10 終了 ends.
// A run reads and checks the whole file first; then the old rows go and the
// new ones are added in one transaction, while the gauge shows the progress
// and the mouse pointer is the hourglass. A closing message stays about three
// seconds; the window is then ready for another run. No database is open while
// the window waits.

#include "pf_key_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QUrl>

#include <functional>

namespace vek998 {

class frmVek998 : public vek::ui::PfKeyWindow {
    Q_OBJECT
public:
    explicit frmVek998(QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("都道府県・市町村データ一括更新"); }
    static QString restingMessage();
    // The resting message once a file is chosen: its first sentence, a blank line
    // and the chosen file, which the clerk reads in place of the request to choose one.
    static QString chosenMessage(const QString& path);
    static QString runningMessage() { return QStringLiteral("都道府県・市町村データを一括更新しています。"); }
    static QString finishedMessage() { return QStringLiteral("都道府県・市町村データの一括更新が終了しました。"); }

    // After the window is shown: refuses a user without administrator rights
    // where the system requires them (never on this platform) and ends when the
    // environment database cannot be stored into; else enables the window.
    void gnsStart() override;

    // Where the file dialog opens: the folder of the file chosen last, else the
    // first drive, else the home folder; its side bar lists the drives.
    QString offeredFolder() const;
    QList<QUrl> offeredSidebar() const;
    // The file dialog; a test gives a function that returns the chosen path (empty:
    // cancelled) for the offered folder.
    void setFileChooser(std::function<QString(const QString& folder)> chooser) { chooser_ = std::move(chooser); }
    // How long the closing message stays (3 seconds).
    void setClosingPause(int milliseconds) { pauseMs_ = milliseconds; }

    QLineEdit* txtFullPass = nullptr;
    QGroupBox* fraGauge = nullptr;
    QProgressBar* prgGauge = nullptr; // the bar and its percentage text ("0 %")
    QLabel* lblMsg = nullptr;

    // F1, F10, F12.
    void prsPf00();
    void prsPf09();
    void prsPf11();

signals:
    // The gauge was redrawn (percent 0 to 100).
    void gaugeChanged(int percent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString prfCsvFileOpen();
    QString idleMessage() const;
    void showMessageText(const QString& text);
    void setGauge(int percent);
    void setHourglass(bool on);
    void prsWait(int milliseconds);
    void prsIdle();

    std::function<QString(const QString&)> chooser_;
    int pauseMs_ = 3000;
    bool hourglass_ = false;
    bool running_ = false;
};

} // namespace vek998
