/*
 * Keeps the six header titles in one static list, built on first call and shared by every caller.
 */
#include "prefecture_columns.h"

namespace vek998 {

const QStringList& headerTitles()
{
    static const QStringList titles{QStringLiteral("コード"), QStringLiteral("都道府県"),   QStringLiteral("市町村"),
                                    QStringLiteral("名称"),   QStringLiteral("都道府県名"), QStringLiteral("市町村名")};
    return titles;
}

} // namespace vek998
