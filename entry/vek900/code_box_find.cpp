/*
 * Matches typed text against the leading characters of the staff and department list items, and
 * filters each typed character. findCodeItem prepares the typed text with preparedCode, then
 * checks each item in list order against the first codeWidth characters.
 */
#include "code_box_find.h"

#include "department_code.h"
#include "staff_code.h"

namespace vek900 {

int codeWidth(CodeList list)
{
    return list == CodeList::Department ? vek::kDepartmentCodeWidth : vek::kStaffCodeWidth;
}

QString preparedCode(CodeList list, const QString& typed)
{
    return list == CodeList::Department ? vek::departmentCodeFromTyped(typed) : typed;
}

int findCodeItem(CodeList list, const QStringList& itemTexts, const QString& typed)
{
    const QString code = preparedCode(list, typed);
    const int width = codeWidth(list);
    for (int i = 0; i < itemTexts.size(); ++i) {
        // An item shorter than the width is compared whole, so it can still match a typed code of
        // the same length.
        if (itemTexts[i].left(width) == code) {
            return i;
        }
    }
    return -1;
}

QString codeBoxChar(CodeList list, QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        return QString(c);
    }
    if (list == CodeList::Department && (c == QLatin1Char('E') || c == QLatin1Char('e'))) {
        return QStringLiteral("E");
    }
    return QString();
}

} // namespace vek900
