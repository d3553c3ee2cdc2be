#include "block_table.h"

#include "pay_kind.h"
#include "print_layout.h"

namespace vek100 {
namespace {

std::int16_t slotField(const vek::clsTbAccess& block, const char* field, int slot)
{
    const QString name = QString::fromLatin1(field) + QStringLiteral("_%1").arg(slot, 2, 10, QLatin1Char('0'));
    return static_cast<std::int16_t>(block.TBRec(name).toInt());
}

} // namespace

BlockTable blockTableOf(const vek::clsTbAccess& block)
{
    BlockTable table{};
    for (int slot = 1; slot <= kBlockSlots; ++slot) {
        BlockSlot& s = table[slot - 1];
        s.firstDepartment = slotField(block, "SSYOZK", slot);
        s.departmentCount = slotField(block, "CNT", slot);
        s.payType = slotField(block, "KYUSYU", slot);
    }
    return table;
}

bool isListed(const BlockSlot& slot, std::int16_t payKind)
{
    return slot.firstDepartment != 0 && payTypeInKind(slot.payType, payKind);
}

QString blockDepartmentText(const QString& firstName, int departmentCount)
{
    if (departmentCount <= 1) {
        return firstName;
    }
    const QString others = vek::toFullWidthDigits(vek::alignRight(QString::number(departmentCount - 1), 2));
    return firstName + vek::fullWidthFieldPadding(firstName, 10) + QStringLiteral(" 他") + others
        + QStringLiteral("校");
}

QString blockItemText(int blockNo, const QString& departmentText)
{
    return QStringLiteral("  ") + QStringLiteral("%1").arg(blockNo, 2, 10, QLatin1Char('0')) + QStringLiteral("  ")
        + departmentText;
}

QString blockItemText(int blockNo, const BlockSlot& slot, std::int16_t payKind, const QString& departmentText)
{
    if (payKind != 14) {
        return blockItemText(blockNo, departmentText);
    }
    const QString mark = slot.payType == 4 ? QStringLiteral("追給") : QStringLiteral("月例");
    return blockItemText(blockNo, mark + QStringLiteral("  ") + departmentText);
}

} // namespace vek100
