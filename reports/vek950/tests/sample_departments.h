#pragma once

// The sample data's departments (E4001.., E5001..) lie in no finance office by
// their codes (the second digit of the number is 0). The tests of the summary
// renumber them, in the department master and in every staff record, so that
// the codes spread over the offices: 1, 3, 4, 5, 7 and 8 (E4202 and E5202 by
// the range rule of office 1) and 9 (E4906, which never counts).

#include "db_fixture.h"

#include <QString>

namespace vek950::testing {

inline bool renumberSampleDepartments(const QString& mainDbPath)
{
    const char* pairs[][2] = {
        {"E4001", "E4101"}, {"E4002", "E4202"}, {"E4003", "E4303"}, {"E4004", "E4404"},
        {"E4005", "E4505"}, {"E4006", "E4906"}, {"E5001", "E5101"}, {"E5002", "E5202"},
        {"E5003", "E5303"}, {"E5004", "E5704"}, {"E5005", "E5505"}, {"E5006", "E5806"},
    };
    QString sql;
    for (const auto& p : pairs) {
        const QString from = QString::fromLatin1(p[0]);
        const QString to = QString::fromLatin1(p[1]);
        sql += QStringLiteral("UPDATE SKSYOZK SET SYOZOK = '%2' WHERE SYOZOK = '%1';"
                              "UPDATE SKSYOKU SET SYOZOK = '%2' WHERE SYOZOK = '%1';")
                   .arg(from, to);
        for (int n = 1; n <= 8; ++n) {
            sql += QStringLiteral("UPDATE SKSYOKU SET HATSYO_%3 = '%2' WHERE HATSYO_%3 = '%1';")
                       .arg(from, to)
                       .arg(n, 2, 10, QLatin1Char('0'));
        }
    }
    return vek::testing::DbFixture::execSql(mainDbPath, QStringLiteral("BEGIN;") + sql + QStringLiteral("COMMIT;"));
}

} // namespace vek950::testing
