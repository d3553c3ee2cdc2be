#pragma once

// The three-character form of a finance office name that the reports print and
// the resident tax summary shows beside its office boxes.

#include <QString>

namespace vek {

// The name trimmed of blanks, then by its length: one character c gives
// "　" c "　"; two characters ab give a "　" b; three stay as they are; four and
// more give the first two with "　" between them. An empty name gives "　"
// alone. The blank is the full-width space U+3000.
QString financeOfficeShortName(const QString& name);

} // namespace vek
