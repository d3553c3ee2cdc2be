/*
 * Decides the input rules of the payment entry screen from the pay type and the payment month.
 * inputLayout turns a mode into the frames it opens and the fields it switches off. fieldOpen
 * replays the key-entry layout and then the pay-type layout to tell whether one field takes input.
 * checkKey runs the key checks in a fixed order and returns the first failure, which
 * keyProblemMessage turns into a message box titled with caption(). The two list tables are
 * function-local statics, built on the first call and shared after it.
 */
#include "pay_rules.h"

#include "date_part.h"

namespace vek900 {

using vek::Amount;
using vek::index;
using vek::PayField;

QString caption()
{
    return QStringLiteral("給与支払データ入力");
}

const std::array<ListItem, 5>& payTypeItems()
{
    static const std::array<ListItem, 5> items{{{1, "1:月例給与"},
                                                {2, "2:期末勤勉"},
                                                {3, "3:差額手当"},
                                                {4, "4:月例給与(追給戻入)"},
                                                {5, "5:期末勤勉(追給戻入)"}}};
    return items;
}

const std::array<ListItem, 7>& appointClassItems()
{
    static const std::array<ListItem, 7> items{{{1, "1:通常"},
                                                {2, "2:同一所属での発令延長"},
                                                {3, "3:他所属からの発令延長"},
                                                {4, "4:他所属からの発令延長後の発令延長"},
                                                {6, "6:再発令"},
                                                {7, "7:再発令後の発令延長"},
                                                {8, "8:発令延長（他所属分）"}}};
    return items;
}

// Takes the month part through the shared date-part helper and truncates it to an int with
// floorInt; checkKey uses it to test the payment month against the pay type.
int monthOf(Amount yearMonth)
{
    return static_cast<int>(vek::gnfDatePart(yearMonth, QStringLiteral("M")).floorInt());
}

// The off lambda only sets bits in fieldsOff, so a field named twice stays simply off. A frame
// left unset (nullopt) keeps whatever state the screen had before this mode was applied.
InputLayout inputLayout(int mode, int month)
{
    using F = PayField;
    InputLayout l;
    auto off = [&l](std::initializer_list<PayField> fields) {
        for (PayField f : fields) {
            l.fieldsOff.set(index(f));
        }
    };
    switch (mode) {
    case 0:
        l.keyFrame = true;
        l.teate = l.kaisu = l.kojyo = l.etc = false;
        break;
    case 1:
    case 4:
        l.keyFrame = false;
        l.teate = l.kaisu = l.kojyo = l.etc = true;
        off({F::Kimatu, F::Kinben, F::Kmchiiki, F::Kbchiiki, F::Zenkaz, F::Kmkbdt});
        // Nenfus stays on only for a December month: month 12 keeps it open, and 6 or any other
        // month switches it off.
        if (month != 12) {
            off({F::Nenfus});
        }
        off({F::Zeirit, F::Fsinsu, F::Kmmm, F::Kmdd, F::Kbmm, F::Kbdd});
        break;
    // Pay types 2 and 5 set no value for kaisu, so that frame keeps the closed state that mode 0
    // gave it, and most allowance fields are switched off.
    case 2:
    case 5:
        // The counts frame stays closed as key entry left it.
        l.keyFrame = false;
        l.teate = l.kojyo = l.etc = true;
        off({F::Chiiki, F::Ktokub, F::Tukink, F::Tukinh, F::Jyukyo, F::Hekici, F::Hekjun, F::Tokgyo,
             F::Tansin, F::Syukuk, F::Syukuh, F::Kisyuk, F::Kisyuh, F::Zangyo, F::Tagaku, F::Jidout,
             F::Kyujit, F::Nenfus, F::Nhbnsi, F::Nhbnbo, F::Ntbnsi, F::Ntbnbo});
        break;
    // Pay type 3 opens all four frames and switches no field off.
    case 3:
        l.keyFrame = false;
        l.teate = l.kaisu = l.kojyo = l.etc = true;
        break;
    default:
        l.keyFrame = true;
        break;
    }
    return l;
}

bool fieldOpen(PayField field, int payType, int month)
{
    const InputLayout clear = inputLayout(0, month);
    const InputLayout read = inputLayout(payType, month);
    // The pay type's own value wins; otherwise the key-entry value applies; otherwise the frame
    // counts as closed.
    auto frameOn = [](std::optional<bool> after, std::optional<bool> before) {
        return after.value_or(before.value_or(false));
    };
    bool frame = false;
    switch (payField(field).frame) {
    case PayFrame::Teate:
        frame = frameOn(read.teate, clear.teate);
        break;
    case PayFrame::Kaisu:
        frame = frameOn(read.kaisu, clear.kaisu);
        break;
    case PayFrame::Kojyo:
        frame = frameOn(read.kojyo, clear.kojyo);
        break;
    case PayFrame::Etc:
        frame = frameOn(read.etc, clear.etc);
        break;
    // The totals and the window frame answer false whatever the pay type or month.
    case PayFrame::Goke:
    case PayFrame::Window:
        return false;
    }
    // Only the pay-type layout's fieldsOff counts here; mode 0 switches no field off anyway.
    return frame && !read.fieldsOff.test(index(field));
}

std::optional<bool> classListEnabled(std::optional<int> payType)
{
    if (!payType) {
        return std::nullopt;
    }
    return *payType == 1;
}

// Any entry that is not above zero falls back, so both 0 and -1 give the processing month, while
// 202406 is kept as it is.
Amount monthOrDefault(Amount entered, Amount processingMonth)
{
    return entered > Amount() ? entered : processingMonth;
}

bool isMarchBonus(std::optional<int> payType, int month)
{
    return payType && (*payType == 2 || *payType == 5) && month == 3;
}

// The order decides which control gets the focus, because only the first failure is reported. The
// month tests run only once a pay type exists. For example, pay type 2 with 202403 gives month 3
// and fails with the focus on the pay type. The department is checked before the class, and the
// class is required only for pay type 1.
std::optional<KeyProblem> checkKey(const KeyEntry& key)
{
    if (!key.staffChosen) {
        return KeyProblem{KeyControl::Staff, QStringLiteral("職員コードが選択されていません。")};
    }
    if (key.yearMonth <= Amount()) {
        return KeyProblem{KeyControl::Month, QStringLiteral("支給年月が入力されていません。")};
    }
    if (!key.payType) {
        return KeyProblem{KeyControl::PayType, QStringLiteral("給与種別が選択されていません。")};
    }
    const int month = monthOf(key.yearMonth);
    if (*key.payType == 2 && month != 6 && month != 12) {
        return KeyProblem{KeyControl::PayType,
                          QStringLiteral("期末勤勉の場合 支給年月は(６月,１２月)以外は設定できません。")};
    }
    if (*key.payType == 3 && month != 12) {
        return KeyProblem{KeyControl::PayType, QStringLiteral("差額手当の場合 支給年月(１２月)以外は設定できません。")};
    }
    if (!key.departmentChosen) {
        return KeyProblem{KeyControl::Department, QStringLiteral("所属コードが選択されていません。")};
    }
    if (*key.payType == 1 && !key.classChosen) {
        return KeyProblem{KeyControl::Class, QStringLiteral("発令区分が選択されていません。")};
    }
    return std::nullopt;
}

vek::Message keyProblemMessage(const KeyProblem& problem)
{
    return vek::Message{problem.text, caption(), vek::MsgIcon::Exclamation, vek::MsgButtons::Ok};
}

} // namespace vek900
