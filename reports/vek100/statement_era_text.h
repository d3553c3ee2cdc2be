#pragma once

// The era texts of the payment breakdown statements: the processing month on the
// screen ("JYM", "DSP", "B") and in the page header ("JYM", "PRT", "B"). This
// formatter knows six format codes only and writes a blank after the era letter,
// unlike the shared era formatter of the other programs.

#include "amount.h"

#include <QString>

namespace vek100 {

// The values the era split (vek::prfEraDate) leaves behind.
struct EraValues {
    QString letter;           // era letter
    QString name;             // era name, a blank-padded slot
    vek::Amount relativeDate; // yymmdd of the era year
};

// The era text of the values:
//   format "JYMD", "JYM", "JY" (era name, year, month, day), "KYMD", "KYM", "KY"
//   (era letter, a blank, yy.mm.dd); any other code an empty text;
//   mode "DSP" compact (no blanks between the parts) with a zero at character 3,
//   6 or 9 blanked, "PRT" spaced with a zero at 4, 9 or 14 blanked, any other
//   spaced with the zeros kept;
//   suffix "B" appends "分", "NB" "度分", any other nothing.
QString eraText(const EraValues& era, const QString& format, const QString& mode, const QString& suffix);

// The values of the last vek::prfEraDate call.
EraValues lastEraValues();

// eraText of the last vek::prfEraDate call.
QString prfEraFormat(const QString& format, const QString& mode, const QString& suffix);

} // namespace vek100
