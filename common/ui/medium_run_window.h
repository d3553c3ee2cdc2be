#pragma once

// The window of a program that runs once onto or from a removable medium (the
// finance export, the calculation result import, the save and the two restores):
// the selection frame with the drive list above the function keys, of which only
// F10 終了 and F12 実行 are in use; the main database, open from the start to the
// end of the process.
//
// Start (before the window shows): the database, the program's tables
// (openTables) and the drive list (no drive: message, then the end); once
// shown, the focus goes to the drive list.
// F12: the program's entry checks (checkBeforeRun; false stops with both keys on),
// then F10 and F12 off, the run (runWork); a run that went through closes the
// tables (closeTables) and the database and ends the process, any other gives
// both keys back. F10 closes the tables and the database and ends the process.
// A press moves the focus to its button and runs at once.

#include "db_access.h"
#include "message.h"
#include "pf_key_window.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace vek::ui {

class MediumRunWindow : public PfKeyWindow {
    Q_OBJECT
public:
    // Whether the program stores into the database: then a database file the
    // user cannot write is said in words at the start, before anything is chosen.
    enum class Database { Reads, Stores };

    MediumRunWindow(const QString& caption, const QString& objectName, Database use, QWidget* parent = nullptr);

    StartOrder startOrder() const override { return StartOrder::OpenBeforeShow; }
    void gnsStart() override;
    void gnsShown() override;

    // Opens the main database ("VEK.INI"); a failure ends the program with the
    // status message (or, for a program that stores, a file it cannot write with
    // its own message).
    void prsOpenDatabase();
    // Closes the program's tables and the database (each status to the status
    // check) and ends the process.
    [[noreturn]] void prsCloseAndEnd();

    clsDbAccess& database() { return *db_; }
    // The chosen drive root: the selected item without its leading blank.
    QString chosenDrive() const;

    QFrame* fraSelect = nullptr;
    QLabel* lblDrive = nullptr;
    QComboBox* cboDriveList = nullptr;

protected:
    // The database object the program keeps elsewhere (with its tables); call it
    // in the constructor. Without it the window uses its own.
    void useDatabase(clsDbAccess& db) { db_ = &db; }

    // The program's start after the database is open.
    virtual void openTables() {}
    // The program's tables that stay open to the end, closed before the database.
    virtual void closeTables() {}
    // The entry checks of F12, while both keys are still on; false stops the run
    // (the check said why and put the focus on the field).
    virtual bool checkBeforeRun() { return true; }
    // One run of F12: true when it went through and the program ends.
    virtual bool runWork() = 0;

    // The end of a run that changed nothing: the message, then the selection frame
    // is open again for another choice. Always false: the run did not go through.
    bool prfBackToIdle(const Message& message);
    // Whether the drive holds a medium; when not, says so and goes back to idle.
    bool prfMediumReady(const QString& drive);
    // Whether the drive's root holds the file of that name (without regard to
    // case; path set to it); when not, the wrong-medium message and back to idle.
    bool prfMediumHolds(const QString& drive, const QString& name, const Message& wrongMedium, QString* path = nullptr);

    // The body's layout: the selection frame, then a stretch.
    QBoxLayout* bodyLayout() const { return body_; }
    // The grid of the selection frame; row 0 holds the drive label and list
    // unless placeDriveRow moves them.
    QGridLayout* selectGrid() const { return grid_; }
    void placeDriveRow(int row);

private:
    void prsPf11();

    clsDbAccess ownDb_;
    clsDbAccess* db_ = &ownDb_;
    bool stores_ = false;
    QBoxLayout* body_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

} // namespace vek::ui
