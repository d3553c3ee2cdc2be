#include "print_layout.h"

#include "era_date.h"
#include "print_command_file.h"

#include <algorithm>

namespace vek {

void PrintPosition::start(std::int16_t left, std::int16_t top, std::int16_t lines)
{
    leftMargin = left;
    topLine = top;
    linesPerPage = lines;
    lineCount = 0;
    pageNumber = 1;
    previousWidth = 0;
    x = Amount::fromInt(left);
    y = Amount::fromInt(top);
}

std::int16_t PrintPosition::prfNextColumn(std::int16_t width, std::int16_t gap)
{
    x += Amount::fromInt(previousWidth + gap);
    previousWidth = width;
    return static_cast<std::int16_t>(x.truncInt());
}

void PrintPosition::prsNewLine(std::int16_t n)
{
    x = Amount::fromInt(leftMargin);
    y += Amount::fromInt(n);
    previousWidth = 0;
}

void PrintPosition::newPage()
{
    lineCount = 0;
    x = Amount::fromInt(leftMargin);
    y = Amount::fromInt(topLine);
}

void writeReportText(Amount x, Amount y, const QString& text, std::int16_t hsize, std::int16_t vsize)
{
    prsPrtTE(x, y, kReportFont, Amount::fromInt(1), hsize, vsize, text);
}

QString alignRight(const QString& text, int width)
{
    return text.rightJustified(width, u' ');
}

QString fullWidthFieldPadding(const QString& text, int fieldChars)
{
    const qsizetype missing = std::max<qsizetype>(0, fieldChars - text.size());
    return QString(missing * 2, u' ');
}

QString reportDateText(Amount date, const QString& format)
{
    if (date == Amount()) {
        return QStringLiteral(" 00.00.00");
    }
    prfEraDateOnLoadedRows(date);
    return prfEraFormat(format, QString(), QString());
}

} // namespace vek
