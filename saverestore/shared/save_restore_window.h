#pragma once

// The window frame of the save and restore programs: the selection frame with
// the drive list above the function keys, of which only F10 終了 and F12 実行 are
// in use; the main database, open from the start to the end of the process; and
// the entry routine.
//
// F12 disables F10 and F12, runs the program's run (prfRun); a run that went
// through closes the database and ends the process, any other gives both keys
// back. F10 closes the database and ends the process. A press moves the focus to
// its button and runs at once.

#include "db_access.h"
#include "message.h"
#include "pf_key_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <functional>
#include <memory>

namespace vek::saverestore {

class SaveRestoreWindow : public ui::PfKeyWindow {
    Q_OBJECT
public:
    // Whether the program stores into the database: then a database file the
    // user cannot write is said in words at the start, before anything is chosen.
    enum class Database { Reads, Stores };

    SaveRestoreWindow(const QString& caption, const QString& objectName, Database use, QWidget* parent = nullptr);

    // The start before the window is shown: the database, the program's own
    // tables (prsOpenTables) and the drive list (no drive: message, then the end);
    // once shown, the focus goes to the drive list.
    ui::StartOrder startOrder() const override { return ui::StartOrder::OpenBeforeShow; }
    void gnsStart() override;
    void gnsShown() override { cboDriveList->setFocus(); }

    // Opens the main database ("VEK.INI"); a failure ends the program with the
    // status message (or, for a program that stores, a file it cannot write with
    // its own message).
    void prsOpenDatabase();
    // Closes the database (its status to the status check) and ends the process.
    // Tables are closed by the callers before.
    [[noreturn]] void prsCloseAndEnd();

    clsDbAccess& database() { return db_; }
    // The chosen drive root: the selected item without its leading blank.
    QString chosenDrive() const;

    QFrame* fraSelect = nullptr;
    QLabel* lblDrive = nullptr;
    QComboBox* cboDriveList = nullptr;

protected:
    // The program's start after the database is open.
    virtual void prsOpenTables() {}
    // One run of F12: true when it went through and the program ends.
    virtual bool prfRun() = 0;
    // The end of a run that changed nothing: the message, then the selection frame
    // is open again for another choice. Always false: the run did not go through.
    bool prfBackToIdle(const Message& message);
    // Whether the drive holds a medium; when not, says so and goes back to idle.
    bool prfMediumReady(const QString& drive);
    // Whether the drive's root holds the file of that name (path set to it); when
    // not, the wrong-medium message and back to idle.
    bool prfMediumHolds(const QString& drive, const QString& name, QString* path = nullptr);
    // The grid of the selection frame; row 0 holds the drive label and list.
    QGridLayout* selectGrid() const { return grid_; }

private:
    void prsPf11();

    clsDbAccess db_;
    bool stores_ = false;
    QGridLayout* grid_ = nullptr;
};

} // namespace vek::saverestore
