/*
 * Looks up department names in the department table, either one code at a time with a bound find
 * or all codes at once by walking the table into a hash. The overload that takes a database opens
 * its own table object reading only code and name, then hands the walk to the overload that takes
 * an open table.
 */
#include "department_name.h"

#include "dao_status.h"
#include "record_walk.h"

namespace vek {

DepartmentName findDepartmentName(clsTbAccess& departments, const QString& code)
{
    const int status = departments.DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text(code)});
    // Not found is no failure here: the result keeps its defaults, so found is false and status 0.
    if (status == dao::NotFound) {
        return {};
    }
    if (status < 0) {
        return {QString(), status};
    }
    return {departments.TBRec(QStringLiteral("SZKKNJ")).toText(), 0, true};
}

int readDepartmentNames(const clsDbAccess& db, QHash<QString, QString>& names)
{
    clsTbAccess departments;
    departments.setTBDatabase(db.DBDatabase());
    departments.setTBNameString(QStringLiteral("SKSYOZK"));
    departments.setTBReadFields({QStringLiteral("SYOZOK"), QStringLiteral("SZKKNJ")});
    const std::int64_t opened = departments.DAO_TableOpen({}, {});
    if (opened < 0) {
        return static_cast<int>(opened);
    }
    // The table is closed whatever status the walk returns.
    const int status = readDepartmentNames(departments, names);
    departments.DAO_TableClose();
    return status;
}

int readDepartmentNames(clsTbAccess& departments, QHash<QString, QString>& names)
{
    const int code = departments.fieldIndex(QStringLiteral("SYOZOK"));
    const int name = departments.fieldIndex(QStringLiteral("SZKKNJ"));
    return forEachRecord(departments, [&] {
        const QString key = departments.TBRec(code).toText();
        // The first record of a code wins, and a key already in names, including one the caller
        // put there, keeps its name.
        if (!names.contains(key)) {
            names.insert(key, departments.TBRec(name).toText());
        }
    });
}

} // namespace vek
