#pragma once

// The steps of the database upgrade. A step brings one table one layout change
// forward: it appends the fields that the table layouts (data/schema) mark with
// its number, with their display properties, gives older fields new properties,
// creates a table that is new in the step, and sets values in every row.

#include "amount.h"
#include "table_schema.h"
#include "upgrade_database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vek::menu {

struct ValueChange {
    enum class Op { Set, Times, Copy };
    QString field;
    Op op = Op::Set;
    Amount value;   // Set: the value; Times: the whole factor
    QString source; // Copy: the field copied
};

struct UpgradeStep {
    int step = 0;
    QString file; // the database file whose layout holds the step ("VEK.DAT", "VEKENV.DAT")
    QString table;
    // Older fields that get the decimal places and description the layout gives them.
    QStringList propertyFields;
    QList<ValueChange> values;

    // The fields the step adds, in order.
    QList<SchemaField> newFields() const;
    // True when the step makes its table.
    bool createsTable() const;
};

// The step of that number, or nullptr for a number that is no step.
const UpgradeStep* upgradeStep(int step);

enum class StepOutcome {
    Changed,   // the step's changes are in the file
    Unchanged, // nothing to do: the fields are there, the table is missing, or no such step
    Failed,    // an error; the file is as it was before the step
};

struct StepResult {
    StepOutcome outcome = StepOutcome::Unchanged;
    UpgradeResult error; // set when Failed
};

// Runs one step on an open database in one transaction. Fields already present
// are kept as they are. A value change runs only when the field that marks it was
// absent when the step began (the new field it sets, or the step's first new
// field for a change of an older field), so no value is ever changed twice.
StepResult runUpgradeStep(UpgradeDatabase& db, int step);

} // namespace vek::menu
