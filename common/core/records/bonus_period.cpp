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
    return Amount::parseOrZero(QString(wholeText(months) + wholeText(days).rightJustified(2, QLatin1Char('0'))));
}

std::pair<Amount, Amount> splitPeriod(Amount value)
{
    const QString text = wholeText(value).rightJustified(3, QLatin1Char('0'));
    return {Amount::parseOrZero(text.left(1)), Amount::parseOrZero(text.right(2))};
}

} // namespace vek
