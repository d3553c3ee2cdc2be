#include "department_name.h"

#include "dao_status.h"
#include "record_walk.h"

namespace vek {

DepartmentName findDepartmentName(clsTbAccess& departments, const QString& code)
{
    const int status = departments.DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {DbValue::text(code)});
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
    const int status = forEachRecord(departments, [&] {
        const QString code = departments.TBRec(QStringLiteral("SYOZOK")).toText();
        if (!names.contains(code)) {
            names.insert(code, departments.TBRec(QStringLiteral("SZKKNJ")).toText());
        }
    });
    departments.DAO_TableClose();
    return status;
}

} // namespace vek
