#include "staff_names.h"

#include "record_walk.h"

namespace vek {

int readStaffNames(const clsDbAccess& db, QHash<std::int64_t, QString>& names)
{
    clsTbAccess staff;
    staff.setTBDatabase(db.DBDatabase());
    staff.setTBNameString(QStringLiteral("SKSYOKU"));
    staff.setTBReadFields({QStringLiteral("SYOKCD"), QStringLiteral("SIMKNJ")});
    const std::int64_t opened = staff.DAO_TableOpen({}, QStringLiteral("SYOKCD"));
    if (opened < 0) {
        return static_cast<int>(opened);
    }
    const int status = forEachRecord(staff, [&] {
        const std::int64_t code = staff.TBRec(QStringLiteral("SYOKCD")).toInt();
        // The first record of a code is the one a find by code gives.
        if (!names.contains(code)) {
            names.insert(code, staff.TBRec(QStringLiteral("SIMKNJ")).toText());
        }
    });
    staff.DAO_TableClose();
    return status;
}

} // namespace vek
