#include "department_name.h"

namespace vek100 {

QString departmentName(vek::clsTbAccess& syozk, const QString& code)
{
    if (syozk.DAO_RecFind(1, QStringLiteral("SYOZOK = ?"), {vek::DbValue::text(code)}) != 0) {
        return QString();
    }
    return syozk.TBRec(QStringLiteral("SZKKNJ")).toText();
}

} // namespace vek100
