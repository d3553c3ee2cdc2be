#pragma once

// Checks that the restore programs run over a whole file before they change a
// table, and the fault that names the line the clerk must correct.

#include "db_access.h"
#include "db_field.h"
#include "field_value_check.h"
#include "message.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vek::saverestore {

struct LineFault {
    enum class Kind {
        NotANumber, // a number column holds a text that is no number
        DoesNotFit, // a value the field cannot hold (too many digits, out of range)
        Duplicate,  // the key of the line was already given by an earlier line
        CutShort,   // the file ends inside this line: it was cut short
    };
    Kind kind = Kind::NotANumber;
    QString path;
    int line = 0;   // 1-based
    int column = 0; // 1-based
    QString field;
    QString value;
    int earlierLine = 0; // of a duplicate

    // One paragraph for a message box, naming the file, the line, the column and
    // the start of the value.
    QString text() const;
};

// Every line of the files these programs read ends with CR LF, so a file whose
// last line lacks its line end was cut short (a medium pulled or full while it
// was written): the fault naming that last line, else nothing.
std::optional<LineFault> cutShortFault(const QString& path, int lastLine);

// Whether the database component takes the value for a field of that kind
// (without storing anything); the fault kind when it does not.
std::optional<LineFault::Kind> checkFits(db::FieldKind kind, const DbValue& value);
LineFault::Kind faultKind(ValueFault fault);

// The refusal of a file: the reason, a blank line and what followed.
Message refusedFileMessage(const QString& reason, const QString& title);

} // namespace vek::saverestore
