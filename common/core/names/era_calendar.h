#pragma once

// The era calendar of the date entry controls, and the texts those controls
// show and accept. Pure logic: the controls in common/ui only hold the text.
//
// A control knows the eras 明治, 大正, 昭和, 平成 and 令和 and takes the newest era of
// the name table on top (registerNewest): an era that starts on or after the
// registered start is replaced by it, so a new era of the name table shows
// without a new release.
//
// Shown text (focus elsewhere), like the era dates of the screens and reports:
//   date        "令和 6年 2月29日"    year-month  "令和 6年 2月"    year  "令和 6年"
// (a leading zero of year, month and day is shown as a blank; a date before the
// first era is shown with its western year, "1850年 1月 1日").
//
// Typed text (any of these; full-width digits and letters are taken as well):
//   date        20240229 (western)  R060229 or 令和060229 (era letter or name)
//               060229 (the newest era)  2024/2/29, R6.2.29, 令和6年2月29日, 令和元年5月1日
//   year-month  202402, R0602, 0602 (newest era), 2024/2, R6.2, 令和6年2月
//   year        2024, R06, R6, 6 (newest era), 令和6年, 令和元年
// The era letter is taken without regard to case. An era year counts from the
// era's first year (year 1 = the era's start year); the result only has to be a
// calendar date, also when it lies outside the era.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vek {

struct Era {
    QString letter; // "R"
    QString name;   // "令和"
    int start = 0;  // yyyymmdd of the first day
};

// True for a date number yyyymmdd of the Gregorian calendar (years 1 to 9999).
bool isCalendarDate(std::int64_t yyyymmdd);
// True for a year-month yyyymm with month 1 to 12 (years 1 to 9999).
bool isCalendarMonth(std::int64_t yyyymm);

class EraCalendar {
public:
    // The built-in eras, oldest first.
    EraCalendar();

    // Takes the newest era: name and letter (blanks cut, full-width letters and
    // digits as their ASCII forms) and start date yyyymmdd. A start of 0 or one
    // that is no calendar date changes nothing (false).
    bool registerNewest(const QString& name, const QString& letter, int start);

    const std::vector<Era>& eras() const { return eras_; }
    const Era& newest() const { return eras_.back(); }
    // The era in force on the date; nothing before the first era.
    std::optional<Era> eraOf(int yyyymmdd) const;
    // The era named by a letter (case-blind) or a name.
    std::optional<Era> find(const QString& letterOrName) const;

    // Year of the era for a western year: year - Int(start / 10000) + 1.
    static int eraYear(const Era& era, int westernYear) { return westernYear - era.start / 10000 + 1; }
    static int westernYear(const Era& era, int eraYear) { return era.start / 10000 - 1 + eraYear; }

private:
    std::vector<Era> eras_;
};

enum class DateKind {
    Date,      // yyyymmdd
    YearMonth, // yyyymm
    Year,      // yyyy
};

// The value a typed text stands for: 0 for an empty text, -1 for a text that is
// no calendar date (or no form above), else the date number of the kind.
std::int64_t parseDateEntry(const QString& text, DateKind kind, const EraCalendar& calendar);

// The shown text of a value (empty for 0). For the year kind, refDate chooses the
// era when it lies in that year (a year set from a full date); otherwise the era
// in force on the year's last day.
QString displayDateEntry(std::int64_t value, DateKind kind, const EraCalendar& calendar, int refDate = 0);

// The text offered for editing when the control takes the focus: era letter and
// two-digit parts ("R060229", "R0602", "R06"), or western digits before the first era.
QString editDateEntry(std::int64_t value, DateKind kind, const EraCalendar& calendar, int refDate = 0);

} // namespace vek
