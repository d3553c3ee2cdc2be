#include "date_part.h"

namespace vek {

Amount gnfDatePart(Amount value, const QString& part)
{
    qsizetype first = 1;
    qsizetype count = 8;
    if (part == u"YM" || part == u"ym") {
        count = 6;
    } else if (part == u"Y" || part == u"y") {
        count = 4;
    } else if (part == u"MD" || part == u"md") {
        first = 5;
        count = 4;
    } else if (part == u"M" || part == u"m") {
        first = 5;
        count = 2;
    } else if (part == u"D" || part == u"d") {
        first = 7;
        count = 2;
    }
    // A cut past the end of the text is empty and reads as 0.
    return Amount::parseOrZero(value.toString().mid(first - 1, count));
}

} // namespace vek
