#pragma once

// Era dates: which era row a date number falls in, and the era date texts.

#include "amount.h"
#include "message.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace vek {

// Reloads the era rows (name kind 4), chooses the row of the date, sets the era
// results gWarekiKJ, gWarekiKB and gWarekiYMD of nameTable() and returns the
// era-relative date: date - (Int(start / 10000) - 1) * 10000. A failed load
// leaves the previous rows; its message goes to loadFailure when given.
Amount prfEraDate(Amount date, std::optional<Message>* loadFailure = nullptr);

// prfEraDate on the era rows loaded last, without reloading them: for a caller
// that writes many dates in one run and has loaded the rows (kind 4) once.
Amount prfEraDateOnLoadedRows(Amount date);

// The era date text of the current era results. format: "JYMD", "JYM", "JY",
// "KYMD", "YMD", "KYM", "KY", "YM", "MD", "J", "Y", "M", "D" (any other gives an
// empty text); mode: "DSP" (compact, zeros blanked at 3, 6, 9), "PRT" (blanks at
// 4, 9, 14), "PRT1" (at 1, 4), any other (spaced, nothing blanked); suffix: "B"
// appends "分", "NB" "度分". Positions count characters.
QString prfEraFormat(const QString& format, const QString& mode, const QString& suffix);

// The era-relative date written with at least six digits (yymmdd), a minus
// sign before a negative one: the digits every era text is cut from.
QString eraSixDigits(Amount relativeDate);

// Blanks the character at each position (counted from 1) that is a "0": how an
// era text hides the leading zeros of year, month and day.
void blankEraZeros(QString& text, std::initializer_list<int> positions);

// prfEraDate on the date, then prfEraFormat.
QString prfChgDate(Amount date, const QString& format, const QString& mode, const QString& suffix,
                   std::optional<Message>* loadFailure = nullptr);

} // namespace vek
