#pragma once

// The replacement of the table 市町村 of the environment database by the rows of
// a checked prefecture file, in one transaction: every row whose KENCD is not 0
// is deleted, then the file's rows are added in file order. The database is
// opened for the run and closed at its end; a failure leaves the table as it was.

#include "prefecture_file.h"

#include <functional>

namespace vek998 {

// 0, or the status of the first database call that failed (the database is then
// closed without committing). afterLine(n) runs after the rows of line n (1 first)
// are added, for the progress gauge.
int prsPrefectureUpdate(const PrefectureFile& file, const std::function<void(int line)>& afterLine = {});

} // namespace vek998
