#include "bonus_period.h"

#include <QString>

namespace vek {

namespace {

// The whole number a one- or two-digit period box shows.
QString wholeText(Amount a)
{
    return QString::number(a.floorInt());
}

} // namespace

Amount periodValue(Amount months, Amount days)
{
    QString d = wholeText(days);
    if (d.size() < 2) {
        d.prepend(QLatin1Char('0'));
    }
    return Amount::parseOrZero(QString(wholeText(months) + d));
}

std::pair<Amount, Amount> splitPeriod(Amount value)
{
    QString text = wholeText(value);
    while (text.size() < 3) {
        text.prepend(QLatin1Char('0'));
    }
    return {Amount::parseOrZero(text.left(1)), Amount::parseOrZero(text.right(2))};
}

} // namespace vek
