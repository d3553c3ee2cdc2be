/*
 * Holds the roster's database-free rules on yyyymm and yyyymmdd integers. The date rules go
 * through QDate, so month lengths and leap years come from the calendar. isUnprocessed and
 * kindDateOf pick the entry or exit fields of InsuranceDates, and the title and job short-name
 * texts are built from plain strings.
 */
#include "roster_rules.h"

#include "name_table.h"

#include <QDate>

namespace vek515 {

std::int64_t baseDateOf(std::int64_t month)
{
    const int year = static_cast<int>(month / 100);
    const int m = static_cast<int>(month % 100);
    // Adding m months to January 1 lands on the first of month m + 1. Month 12 therefore rolls
    // into January of the next year without special handling.
    const QDate first = QDate(year, 1, 1).addMonths(m); // the first of the month after
    // Two days before the next month's first day is the day before this month's last. For December
    // that is the 30th; for February of a leap year, the 28th.
    const QDate base = first.addDays(-2);
    return base.year() * 10000LL + base.month() * 100 + base.day();
}

std::int64_t dayAfter(std::int64_t date)
{
    const int year = static_cast<int>(date / 10000);
    const int month = static_cast<int>(date / 100 % 100);
    const int day = static_cast<int>(date % 100);
    if (month < 1 || month > 12) {
        return date;
    }
    // Counting day days from the first of the month gives the day after the date. Day 31 of a
    // 30-day month runs on to the 2nd of the next month, and day 0 gives the 1st.
    const QDate next = QDate(year, month, 1).addDays(day);
    return next.year() * 10000LL + next.month() * 100 + next.day();
}

bool isUnprocessed(Insurance insurance, RosterKind kind, const InsuranceDates& dates, std::int64_t month)
{
    const bool entry = kind == RosterKind::Entry;
    const std::int64_t state = entry ? dates.entryState : dates.exitState;
    const std::int64_t date = entry ? dates.from : dates.to;
    // A nonzero state means already processed, and a zero date means nothing to process; both
    // leave the member off the roster.
    if (state != 0 || date == 0) {
        return false;
    }
    if (insurance == Insurance::Social && !entry) {
        return date <= baseDateOf(month);
    }
    // Dividing by 100 drops the day, so only the year and month are compared with month.
    return date / 100 <= month;
}

std::int64_t kindDateOf(Insurance insurance, RosterKind kind, const InsuranceDates& dates)
{
    if (kind == RosterKind::Entry) {
        return dates.from;
    }
    return insurance == Insurance::Social ? dayAfter(dates.to) : dates.to;
}

QString kindWord(RosterKind kind)
{
    return kind == RosterKind::Entry ? QStringLiteral("取得") : QStringLiteral("喪失");
}

QString rosterTitle(const QString& monthText, Insurance insurance, RosterKind kind)
{
    return monthText + (insurance == Insurance::Social ? QStringLiteral("社会") : QStringLiteral("雇用"))
        + QStringLiteral("保険未処理資格") + kindWord(kind) + QStringLiteral("者名簿");
}

QString jobTypeShortName(const QString& name)
{
    const QString t = vek::trimBlanks(name);
    if (t.size() <= 5) {
        return t;
    }
    // mid(1, 1) of the last three characters is the second-to-last character of the name.
    if (t.right(3).mid(1, 1) == u"補") {
        return t.left(4) + QStringLiteral("(補)");
    }
    // Dropping the last character first lets a name with one trailing character after 再任用 still
    // match.
    if (t.left(t.size() - 1).right(3) == u"再任用") {
        return t.left(4) + QStringLiteral("(再)");
    }
    return t.left(6);
}

} // namespace vek515
