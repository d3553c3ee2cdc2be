#pragma once

// The layout of the calculation result file GKSYKEI.csv: code page 932, CR LF,
// no header, no quoting; each line one payment record of 74 comma-separated
// columns, each the SKSYKEI field of the same name. SYOZOK and KGOKYU are
// texts as they stand, every other column an amount in plain digits; the file
// has no FLGOUT, SYRFLG and V340. The import reads the file by this layout and
// the sample data generator writes its sample file by it.

#include <QStringList>

namespace vek810 {

// The name of the calculation result file in a drive root (found without regard to case).
inline constexpr char16_t kResultFileName[] = u"GKSYKEI.csv";

inline constexpr int kResultColumnCount = 74;

// The payment record field of each column, column 1 first (74 names).
const QStringList& resultColumns();
// True for the text columns (SYOZOK, KGOKYU; columns counted from 1); every
// other column is an amount.
bool isTextColumn(int column);

} // namespace vek810
