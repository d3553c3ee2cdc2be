#pragma once

// The name of a department, found on an open department table (SKSYOZK) with
// the code as a bound value, so no code can change what the lookup selects.

#include "db_access.h"

#include <QHash>
#include <QString>

namespace vek {

struct DepartmentName {
    QString name;       // SZKKNJ; "" when the department is not in the table or the find failed
    int status = 0;     // a failing status of the find other than "not found"; 0 otherwise
    bool found = false; // the table holds the department (its name may still be "")
};

// The department's name. A code the table does not hold gives "" and status 0;
// a failing find gives "" and its status, for callers that report it.
DepartmentName findDepartmentName(clsTbAccess& departments, const QString& code);

// Every department's name by code (the first record of a code, the one a find
// gives), read in one walk, for a run that names many departments. 0 or a
// negative status of the database component.
int readDepartmentNames(const clsDbAccess& db, QHash<QString, QString>& names);
// The same from a department table the caller holds open, walked from its
// first record.
int readDepartmentNames(clsTbAccess& departments, QHash<QString, QString>& names);

} // namespace vek
