#pragma once

// The rules of the unprocessed insurance roster that need no database: the
// base date of a month, the unprocessed test, the title and the texts of a
// roster line.

#include "amount.h"

#include <QString>

#include <cstdint>

namespace vek515 {

enum class Insurance : std::int16_t { Social = 1, Employment = 2 };
enum class RosterKind : std::int16_t { Entry = 1, Exit = 2 };

// The day before the last day of month (yyyymm), as yyyymmdd (202303 gives 20230330).
std::int64_t baseDateOf(std::int64_t month);

// The calendar date one day after a date number (20230331 gives 20230401); a
// day beyond its month runs on into the next months.
std::int64_t dayAfter(std::int64_t date);

// The staff fields the test and the line use, per insurance.
struct InsuranceDates {
    std::int64_t entryState = 0; // SSYUCD / KSYUCD
    std::int64_t exitState = 0;  // SSOSCD / KSOSCD
    std::int64_t from = 0;       // SKFYMD / KNFYMD
    std::int64_t to = 0;         // SKEYMD / KNEYMD
};

// Whether the entry or exit is still to be processed by the month: the state
// code is 0, the date is set, and the date's month is at most month; a social
// exit instead needs its date itself at most the base date (an exit on the
// month's last day belongs to the next month).
bool isUnprocessed(Insurance insurance, RosterKind kind, const InsuranceDates& dates, std::int64_t month);

// The date printed in the last column: the entry date, the day after a social
// exit's period end (the day the insurance is lost), an employment exit's end.
std::int64_t kindDateOf(Insurance insurance, RosterKind kind, const InsuranceDates& dates);

// "取得" or "喪失".
QString kindWord(RosterKind kind);
// The month text (era year and month with 分) followed by "社会" or "雇用",
// "保険未処理資格", the kind word and "者名簿".
QString rosterTitle(const QString& monthText, Insurance insurance, RosterKind kind);

// The job type short name: a name of at most five characters as it is; a longer
// one its first four characters and "(補)" when the middle one of its last three
// is "補", else its first four and "(再)" when the three before its last are
// "再任用", else its first six.
QString jobTypeShortName(const QString& name);

} // namespace vek515
