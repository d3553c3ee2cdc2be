#pragma once

#include "dao_status_message.h"

#include <QString>

namespace vek::ui {

// The status check every program hands its database statuses to: returns when the
// status is accepted (0 or more, or -9 / -99 with DaoTolerance::PastEnd);
// otherwise shows the critical message named by prsDaoNameSet and ends the
// process at once, with nothing closed or committed.
void prsDaoStatusCheck(int status, DaoTolerance tolerance);
// The strict check: every negative status ends the program.
inline void checkOrEnd(int status)
{
    prsDaoStatusCheck(status, DaoTolerance::Strict);
}

// The start check of every program that stores: when the database that the bare
// INI name ("VEK.INI") locates cannot be stored into (a read-only file or
// folder, a lock file that is no regular file or may not be written), says so
// in words in a critical box titled with the caption and ends the process,
// before the clerk has typed anything. Call it before DAO_DBOpen.
void prsDbStoreCheck(const QString& iniName, const QString& title);

} // namespace vek::ui
