#include "department_code.h"

#include <algorithm>

namespace vek {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString departmentCode(int number)
{
    return QStringLiteral("E") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

int departmentNumber(const QString& code)
{
    // Leading digits only, as a number typed into a code box would read.
    int value = 0;
    for (QChar c : code.mid(1, 4)) {
        if (!isAsciiDigit(c)) {
            break;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString departmentCodeFromTyped(const QString& typed)
{
    if (typed.size() == 4 && std::all_of(typed.begin(), typed.end(), isAsciiDigit)) {
        return QStringLiteral("E") + typed;
    }
    return typed;
}

} // namespace vek
