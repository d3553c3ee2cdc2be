#pragma once

// The walk through the records of an open selection, written once:
//
//   int status = vek::forEachRecord(staff, [&] {
//       names << staff.TBRec(QStringLiteral("SIMKNJ")).toText();
//   });
//   status = vek::forEachRecord(payments, [&] {
//       if (...) {
//           return vek::WalkStep::Stop;   // the callback ends the walk early
//       }
//       return vek::WalkStep::Next;
//   });
//
// The walk reads the first record, hands it to the callback, reads the next,
// and so on. It ends at the end of the selection (an empty selection calls the
// callback never) or when the callback says Stop; both give 0. Any other read
// status is a failure: the walk stops and gives it back. The walk reads no
// field itself: the callback reads only what it needs, and the table fetches
// only those fields for the following records.

#include "dao_status.h"
#include "db_access.h"

#include <type_traits>
#include <utility>

namespace vek {

// What the walk does after the callback.
enum class WalkStep { Next, Stop };

// The one end rule: a read past the last record (-9), or one that finds no
// record to make current (-99, the second past-the-end status the status
// check tolerates), ends a walk as done.
constexpr bool isWalkEnd(int status)
{
    return status == dao::Eof || status == dao::NotInitialised;
}

namespace detail {

template <class Fn>
WalkStep callWalkStep(Fn& fn)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
        fn();
        return WalkStep::Next;
    } else {
        return fn();
    }
}

template <class Fn>
int walkFrom(clsTbAccess& table, int status, Fn& fn)
{
    for (;; status = table.DAO_RecRead(2)) {
        if (status != dao::Ok) {
            return isWalkEnd(status) ? int(dao::Ok) : status;
        }
        if (callWalkStep(fn) == WalkStep::Stop) {
            return dao::Ok;
        }
    }
}

} // namespace detail

// Every record of the open selection from the first on; the callback returns
// void or a WalkStep. 0, or the failing read status.
template <class Fn>
int forEachRecord(clsTbAccess& table, Fn&& fn)
{
    return detail::walkFrom(table, table.DAO_RecRead(1), fn);
}

// The same from the current record on (after a find made it current): the
// current record first, then every following record of the selection.
template <class Fn>
int forEachRecordFromCurrent(clsTbAccess& table, Fn&& fn)
{
    return detail::walkFrom(table, dao::Ok, fn);
}

} // namespace vek
