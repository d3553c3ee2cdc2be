#pragma once

// The database upgrade check: one gate per step decides from the layout of one
// table whether the step is due and asks the user; the accepted steps run, each
// changed file is compacted once, and the end is reported. All questions and
// messages go through the ask callback.

#include "upgrade_messages.h"
#include "upgrade_steps.h"

#include <QList>
#include <QString>

namespace vek::menu {

enum class UpgradeFile { Main, Environment };

struct UpgradeGate {
    enum class Due { FieldsBelow, FieldsOtherThan, TableMissing };
    int step = 0;
    UpgradeFile file = UpgradeFile::Main;
    QString table;
    Due due = Due::FieldsBelow;
    int count = 0;
    QString subject; // first line of the question
};

// The gates in the order in which they are asked.
const QList<UpgradeGate>& upgradeGates();
const UpgradeGate* upgradeGate(int step);

// The question of a due step (question icon, Yes and No, program title).
Message upgradeQuestion(int step);

// Where the two database files are: the [DB] PATH of VEK.INI and VEKENV.INI,
// read afresh, with the fixed file names (found without regard to case).
struct UpgradePaths {
    QString main;
    QString environment;
};
UpgradePaths upgradePathsFromSettings();

// The gate of one step: 1 when the step is to run, 0 when not. A step is due when
// its table's field count says so or when a field the step adds is missing; a due
// step is asked. An error opening or reading the file, or a missing table (other
// than the one step 92 adds), is no question: with no error given it is shown and
// gives 1, so that the step itself reports the file; with one, it is put there
// (not shown) and gives 0.
int gnfVerUpCheck(int step, const QString& path, const UpgradeAsk& ask, UpgradeResult* error = nullptr);

// True when the database at path holds a table of exactly that name (system
// tables included). An error gives false; it is shown, or put into error.
bool gnfTableExists(const QString& name, const QString& path, const UpgradeAsk& ask, UpgradeResult* error = nullptr);

// Runs one step on the database at path; the file is as it was before the step
// when it fails. Its error is shown, or put into error.
StepOutcome gnsVerUpExec(int step, const QString& path, const UpgradeAsk& ask, UpgradeResult* error = nullptr);

// Compacts one database file (gnfDbCompact in the program; tests watch the calls).
using UpgradeCompact = std::function<bool(const QString& path)>;

// The whole check on the two files; an empty compact uses gnfDbCompact. Each
// file is looked at first: one that another program has open stops the check
// with one message (it runs at the next start); one that is missing, read-only,
// no database of the system or unreadable is reported and left alone. An error
// of a gate or a step stops the check with that error; the end message comes
// only when every accepted step ran.
void runUpgradeCheck(const UpgradePaths& paths, const UpgradeAsk& ask, const UpgradeCompact& compact = {});

} // namespace vek::menu
