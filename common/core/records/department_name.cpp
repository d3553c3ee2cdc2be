#include "department_name.h"

#include "dao_status.h"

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

} // namespace vek
