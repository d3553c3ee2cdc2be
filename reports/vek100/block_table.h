#pragma once

// The blocks of departments the statements are printed by: the 45 slots of the
// block record (SKBLOCK, KEY = 'BLOCK'), which of them the block list shows for
// a pay kind, and the text of a list item.

#include "db_access.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vek100 {

inline constexpr int kBlockSlots = 45;

struct BlockSlot {
    std::int16_t firstDepartment = 0; // number of the first department code without "E"; 0 = empty
    std::int16_t departmentCount = 0;
    std::int16_t payType = 0;
};

// Slot n (1 to 45) at index n - 1.
using BlockTable = std::array<BlockSlot, kBlockSlots>;

// SSYOZK_nn, CNT_nn and KYUSYU_nn of the current record of the block table; a
// null field reads as 0, so a slot without a first department is empty.
BlockTable blockTableOf(const vek::clsTbAccess& block);

// True when the block list shows the slot for the pay kind: a first department
// and a pay type of the kind (1 or 4 for pay kind 14).
bool isListed(const BlockSlot& slot, std::int16_t payKind);

// The department text of a block: the first department's name alone for a block
// of one department; for more, the name padded to ten full-width characters
// (no padding for a longer name), " 他", the other departments' count in two
// full-width places and "校".
QString blockDepartmentText(const QString& firstName, int departmentCount);

// The list item: two blanks, the block number in two digits, two blanks and the
// department text.
QString blockItemText(int blockNo, const QString& departmentText);

// The list item of a block for the pay kind: with pay kind 14 the blocks of both
// pay types are listed, often for the same departments, so the item carries the
// block's pay-type mark ("月例" for 1, "追給" for 4) and two blanks before the
// department text; other pay kinds list one pay type and carry no mark.
QString blockItemText(int blockNo, const BlockSlot& slot, std::int16_t payKind, const QString& departmentText);

} // namespace vek100
