/*
 * Fits a finance office name into three characters using full-width blanks.
 */
#include "office_short_name.h"

#include "name_table.h"

namespace vek {

QString financeOfficeShortName(const QString& name)
{
    const QString blank = QStringLiteral("　");
    const QString t = trimBlanks(name);
    switch (t.size()) {
    case 0:
        return blank;
    case 1:
        return blank + t + blank;
    case 3:
        return t;
    // Covers two characters and four or more alike: the first character, a blank, then the second
    // character.
    default:
        return t.left(1) + blank + t.mid(1, 1);
    }
}

} // namespace vek
