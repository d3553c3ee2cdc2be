/*
 * Checks the screen's entries in a fixed order, the output kind first and then the four dates, and
 * gives back the first failure with the control to focus, or nothing when every entry holds.
 */
#include "finance_checks.h"

#include "shared_messages.h"

namespace vek710 {

std::optional<CheckFailure> checkEntries(const CheckedEntries& e)
{
    if (e.kindIndex < 0) {
        return CheckFailure{QStringLiteral("作成データ区分が選択されていません。"), CheckFocus::OutKbn};
    }
    struct DateCheck {
        std::int64_t value;
        const char* empty;
        const char* invalid;
        CheckFocus focus;
    };
    const DateCheck dates[] = {
        {e.nenget, "作成対象年月は省略できません。", "作成対象年月の入力に誤りがあります。", CheckFocus::Nenget},
        {e.nendo, "年度は省略できません。", "年度の入力に誤りがあります。", CheckFocus::Nendo},
        {e.syorid, "兼支出命令年月日は省略できません。", "兼支出命令年月日の入力に誤りがあります。",
         CheckFocus::Syorid},
        {e.kijitu, "支払期日省略できません。", "支払期日の入力に誤りがあります。", CheckFocus::Kijitu},
    };
    // Each date is checked for empty before invalid, and a date is reached only once every earlier
    // one passed, so a screen with a bad month and an empty due date reports the month alone.
    for (const DateCheck& d : dates) {
        if (d.value == 0) {
            return CheckFailure{QString::fromUtf8(d.empty), d.focus};
        }
        if (d.value == -1) {
            return CheckFailure{QString::fromUtf8(d.invalid), d.focus};
        }
    }
    return std::nullopt;
}

QString noDataMessage()
{
    return vek::kMsgNothingFound;
}

} // namespace vek710
