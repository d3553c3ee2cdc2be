#include "print_layout.h"

#include "era_date.h"
#include "print_command_file.h"
#include "print_page_layout.h" // cp932Columns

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

int textColumns(const QString& text)
{
    int columns = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        columns += cp932Columns(c);
    }
    return columns;
}

namespace {

// The tenths of a column a text of `columns` columns takes at size hsize,
// rounded up.
std::int64_t widthTenths(int columns, std::int64_t hsize)
{
    return (static_cast<std::int64_t>(columns) * hsize + 9) / 10;
}

Amount fromTenths(std::int64_t tenths)
{
    return Amount::fromRaw(tenths * (Amount::kScale / 10));
}

} // namespace

FittedText fitRight(Amount x, const QString& text, int width, std::int16_t hsize)
{
    if (text.size() <= width) {
        return {x, alignRight(text, width), hsize};
    }
    QString whole = text;
    while (!whole.isEmpty() && whole.front() == u' ') {
        whole.remove(0, 1);
    }
    const int columns = std::max(1, textColumns(whole));
    const std::int64_t room = std::max<std::int64_t>(1, width * 10 - kFitMarginTenths); // tenths
    const std::int64_t size = std::clamp<std::int64_t>(room * 10 / columns, 1, hsize);
    const std::int64_t shift = std::max<std::int64_t>(0, width * 10 - widthTenths(columns, size));
    return {x + fromTenths(shift), whole, static_cast<std::int16_t>(size)};
}

FittedText fitLeft(Amount x, const QString& text, int width, std::int16_t hsize)
{
    QString shown = text;
    while (!shown.isEmpty() && shown.back() == u' ') {
        shown.chop(1);
    }
    const int columns = textColumns(shown);
    if (static_cast<std::int64_t>(columns) * hsize <= static_cast<std::int64_t>(width) * 100) {
        return {x, text, hsize};
    }
    const std::int64_t size = std::clamp<std::int64_t>(static_cast<std::int64_t>(width) * 100 / columns, 1, hsize);
    return {x, shown, static_cast<std::int16_t>(size)};
}

void writeFittedText(const FittedText& fitted, Amount y, std::int16_t vsize)
{
    writeReportText(fitted.x, y, fitted.text, fitted.hsize, vsize);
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
