#pragma once

// The entry checks of the finance export screen that look at the entries alone,
// in the order the screen makes them; the first failing one is reported. (The
// last check, that the selection finds records, needs the database.)

#include <QString>

#include <cstdint>
#include <optional>

namespace vek710 {

// The control a failing check puts the focus on.
enum class CheckFocus { OutKbn, Nenget, Nendo, Syorid, Kijitu };

struct CheckFailure {
    QString message;
    CheckFocus focus;
};

// The values as the controls give them: -1 for no kind chosen; for the dates 0
// when empty and -1 for a text that is no calendar date.
struct CheckedEntries {
    int kindIndex = -1;
    std::int64_t nenget = 0; // payment month
    std::int64_t nendo = 0;  // fiscal year
    std::int64_t syorid = 0; // expenditure order date
    std::int64_t kijitu = 0; // payment due date
};

std::optional<CheckFailure> checkEntries(const CheckedEntries& entries);

// The message of the last check, when the selection finds nothing.
QString noDataMessage();

} // namespace vek710
