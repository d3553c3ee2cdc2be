/*
 * Reads a program's command line: a blank line sets endSilently only when backOption is 0, and
 * otherwise a line ending in '@' sets shrinkBackdrop.
 */
#include "start_check.h"

namespace vek::start {

QString commandLineText(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' ')).trimmed();
}

bool isBlankCommandLine(const QString& line)
{
    return line.trimmed().isEmpty();
}

bool hidesBackdrop(const QString& line)
{
    return line.trimmed().endsWith(QLatin1Char('@'));
}

CommandLineCheck checkCommandLine(const QString& line, int backOption)
{
    CommandLineCheck check;
    if (isBlankCommandLine(line)) {
        check.endSilently = backOption == 0;
        return check;
    }
    check.shrinkBackdrop = hidesBackdrop(line);
    return check;
}

} // namespace vek::start
