#pragma once

// The module of the registered data list: its database and the three tables
// both windows read, opened by the entry routine before the list window shows
// and kept open until the end key; the start of the fiscal year of the
// processing month.

#include "db_access.h"

namespace vek610 {

class subVek610 {
public:
    // Opens the database through "VEK.INI", SKKANRI, SKSYOKU and SKSYKEI, then
    // reads the management record; any failure ends the program through the
    // status check (a missing management record with its not-found message).
    void prsListDbOpen();
    // Closes the tables and the database and ends the program.
    [[noreturn]] void prsListDbClose();

    const vek::clsDbAccess& db() const { return db_; }
    vek::clsTbAccess& syoku() { return syoku_; }
    vek::clsTbAccess& sykei() { return sykei_; }
    // yyyy04 of the fiscal year of SKKANRI.SYORID.
    int startMonth() const { return startMonth_; }

private:
    void prsKanriRead();

    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syoku_;
    vek::clsTbAccess sykei_;
    int startMonth_ = 0;
};

} // namespace vek610
