#include "era_calendar.h"

#include <QRegularExpression>

namespace vek {
namespace {

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

bool validYmd(int y, int m, int d)
{
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

// Two places, a leading zero shown as a blank (" 6", "10").
QString blankPadded(int n)
{
    return n < 10 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

QString zeroPadded(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool allDigits(const QString& s)
{
    if (s.isEmpty()) {
        return false;
    }
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

int lastDayOfMonth(int yyyymm)
{
    const int y = yyyymm / 100;
    const int m = yyyymm % 100;
    return yyyymm * 100 + daysInMonth(y, m);
}

// The era's mark in an edit text: its letter when the letter leads back to it.
QString eraMark(const Era& era, const EraCalendar& calendar)
{
    if (!era.letter.isEmpty()) {
        const auto back = calendar.find(era.letter);
        if (back && back->start == era.start) {
            return era.letter;
        }
    }
    return era.name;
}

} // namespace

bool isCalendarDate(std::int64_t v)
{
    if (v < 10101 || v > 99991231) {
        return false;
    }
    return validYmd(static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100), static_cast<int>(v % 100));
}

bool isCalendarMonth(std::int64_t v)
{
    if (v < 101 || v > 999912) {
        return false;
    }
    const int m = static_cast<int>(v % 100);
    return m >= 1 && m <= 12;
}

EraCalendar::EraCalendar()
    : eras_{{QStringLiteral("M"), QStringLiteral("明治"), 18680908},
            {QStringLiteral("T"), QStringLiteral("大正"), 19120730},
            {QStringLiteral("S"), QStringLiteral("昭和"), 19261225},
            {QStringLiteral("H"), QStringLiteral("平成"), 19890108},
            {QStringLiteral("R"), QStringLiteral("令和"), 20190501}}
{}

bool EraCalendar::registerNewest(const QString& name, const QString& letter, int start)
{
    if (start == 0 || !isCalendarDate(start)) {
        return false;
    }
    std::erase_if(eras_, [start](const Era& e) { return e.start >= start; });
    // In the form typed texts are read in: a full-width letter "Ｒ" in the name
    // table must still match a typed "R" and read back from the edit text.
    const auto typedForm = [](const QString& s) { return s.normalized(QString::NormalizationForm_KC).trimmed(); };
    eras_.push_back(Era{typedForm(letter), typedForm(name), start});
    return true;
}

std::optional<Era> EraCalendar::eraOf(int date) const
{
    for (auto it = eras_.rbegin(); it != eras_.rend(); ++it) {
        if (date >= it->start) {
            return *it;
        }
    }
    return std::nullopt;
}

std::optional<Era> EraCalendar::find(const QString& letterOrName) const
{
    if (letterOrName.isEmpty()) {
        return std::nullopt;
    }
    // Newest first, so that a letter used twice means the newer era.
    for (auto it = eras_.rbegin(); it != eras_.rend(); ++it) {
        if (it->name == letterOrName || it->letter.compare(letterOrName, Qt::CaseInsensitive) == 0) {
            return *it;
        }
    }
    return std::nullopt;
}

std::int64_t parseDateEntry(const QString& text, DateKind kind, const EraCalendar& calendar)
{
    QString s = text.normalized(QString::NormalizationForm_KC);
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    if (s.isEmpty()) {
        return 0;
    }

    // An era given by its name or its letter.
    std::optional<Era> era;
    for (const Era& e : calendar.eras()) {
        if (!e.name.isEmpty() && s.startsWith(e.name)) {
            era = e;
            s = s.mid(e.name.size());
            break;
        }
    }
    if (!era && s.at(0).isLetter() && s.at(0).unicode() < 128) {
        era = calendar.find(s.left(1));
        if (!era) {
            return -1;
        }
        s = s.mid(1);
    }
    if (era && s.startsWith(QStringLiteral("元"))) {
        s.replace(0, 1, QStringLiteral("1"));
    }

    const int parts = kind == DateKind::Date ? 3 : kind == DateKind::YearMonth ? 2 : 1;
    QStringList groups;
    if (allDigits(s)) {
        const int n = static_cast<int>(s.size());
        const int tail = (parts - 1) * 2; // month and day digits
        const bool western = !era && n == 4 + tail;
        const bool eraForm = kind == DateKind::Year ? (n == 1 || n == 2) : n == 2 + tail;
        if (!western && !eraForm) {
            return -1;
        }
        const int yearLen = n - tail;
        groups << s.left(yearLen);
        for (int i = 0; i < parts - 1; ++i) {
            groups << s.mid(yearLen + 2 * i, 2);
        }
    } else {
        groups = s.split(QRegularExpression(QStringLiteral("[./\\-年月日]")), Qt::SkipEmptyParts);
        if (groups.size() != parts) {
            return -1;
        }
        for (const QString& g : groups) {
            if (!allDigits(g) || g.size() > 4) {
                return -1;
            }
        }
        const int yl = static_cast<int>(groups.at(0).size());
        if (yl == 3 || (era && yl > 2)) {
            return -1;
        }
        for (int i = 1; i < parts; ++i) {
            if (groups.at(i).size() > 2) {
                return -1;
            }
        }
    }

    int year = groups.at(0).toInt();
    if (groups.at(0).size() <= 2) {
        // An era year: of the era given, else of the newest era.
        if (year < 1) {
            return -1;
        }
        year = EraCalendar::westernYear(era ? *era : calendar.newest(), year);
    }
    const int month = parts >= 2 ? groups.at(1).toInt() : 1;
    const int day = parts >= 3 ? groups.at(2).toInt() : 1;
    if (!validYmd(year, month, day)) {
        return -1;
    }
    switch (kind) {
    case DateKind::Date:
        return std::int64_t{year} * 10000 + month * 100 + day;
    case DateKind::YearMonth:
        return std::int64_t{year} * 100 + month;
    case DateKind::Year:
        break;
    }
    return year;
}

namespace {

// The era and era year of a value, with the date that chose the era.
struct EraParts {
    std::optional<Era> era;
    int year = 0; // era year, or the western year before the first era
    int month = 0;
    int day = 0;
};

std::optional<EraParts> splitValue(std::int64_t value, DateKind kind, const EraCalendar& calendar, int refDate)
{
    int y = 0;
    int m = 0;
    int d = 0;
    int chooser = 0;
    switch (kind) {
    case DateKind::Date:
        if (!isCalendarDate(value)) {
            return std::nullopt;
        }
        y = static_cast<int>(value / 10000);
        m = static_cast<int>(value / 100 % 100);
        d = static_cast<int>(value % 100);
        chooser = static_cast<int>(value);
        break;
    case DateKind::YearMonth:
        if (!isCalendarMonth(value)) {
            return std::nullopt;
        }
        y = static_cast<int>(value / 100);
        m = static_cast<int>(value % 100);
        chooser = lastDayOfMonth(static_cast<int>(value));
        break;
    case DateKind::Year:
        if (value < 1 || value > 9999) {
            return std::nullopt;
        }
        y = static_cast<int>(value);
        chooser = refDate / 10000 == y && isCalendarDate(refDate) ? refDate : y * 10000 + 1231;
        break;
    }
    EraParts parts;
    parts.era = calendar.eraOf(chooser);
    parts.year = parts.era ? EraCalendar::eraYear(*parts.era, y) : y;
    parts.month = m;
    parts.day = d;
    return parts;
}

} // namespace

QString displayDateEntry(std::int64_t value, DateKind kind, const EraCalendar& calendar, int refDate)
{
    if (value == 0) {
        return {};
    }
    const auto p = splitValue(value, kind, calendar, refDate);
    if (!p) {
        return QString::number(value);
    }
    QString out = p->era ? p->era->name + blankPadded(p->year) : QString::number(p->year);
    out += QStringLiteral("年");
    if (kind != DateKind::Year) {
        out += blankPadded(p->month) + QStringLiteral("月");
    }
    if (kind == DateKind::Date) {
        out += blankPadded(p->day) + QStringLiteral("日");
    }
    return out;
}

QString editDateEntry(std::int64_t value, DateKind kind, const EraCalendar& calendar, int refDate)
{
    if (value == 0) {
        return {};
    }
    const auto p = splitValue(value, kind, calendar, refDate);
    if (!p || !p->era || p->year > 99) {
        return QString::number(value);
    }
    QString out = eraMark(*p->era, calendar) + zeroPadded(p->year);
    if (kind != DateKind::Year) {
        out += zeroPadded(p->month);
    }
    if (kind == DateKind::Date) {
        out += zeroPadded(p->day);
    }
    return out;
}

} // namespace vek
