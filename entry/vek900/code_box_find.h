#pragma once

// The find of the type-ahead code boxes over the staff and department lists:
// the first item whose leading characters equal the typed code exactly.

#include <QString>
#include <QStringList>

namespace vek900 {

enum class CodeList {
    Department, // first 5 characters compared; four digits get "E" in front
    Staff,      // first 7 characters compared
};

// Characters a code box takes and compares.
int codeWidth(CodeList list);

// The code as compared: four digits typed into the department box mean "E" + them.
QString preparedCode(CodeList list, const QString& typed);

// Index of the first item whose first codeWidth characters equal the prepared
// code (case-sensitive); -1 when none.
int findCodeItem(CodeList list, const QStringList& itemTexts, const QString& typed);

// What a character typed into a code box becomes: itself, "E" for a lower-case
// e in the department box, or nothing (dropped).
QString codeBoxChar(CodeList list, QChar c);

} // namespace vek900
