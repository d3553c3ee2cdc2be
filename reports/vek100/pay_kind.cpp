#include "pay_kind.h"

namespace vek100 {

std::optional<std::int16_t> payKindOf(const QStringList& arguments)
{
    const QString line = arguments.join(u' ');
    if (line == u"1") {
        return 1;
    }
    if (line == u"4") {
        return 4;
    }
    if (line == u"14") {
        return 14;
    }
    return std::nullopt;
}

bool payTypeInKind(int payType, std::int16_t payKind)
{
    return payKind == 14 ? payType == 1 || payType == 4 : payType == payKind;
}

} // namespace vek100
