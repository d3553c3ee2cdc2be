#pragma once

#include <QString>

namespace vek {

// A message box as the logic describes it; only windows show it (through the
// message seam of common/ui).
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };
// The button Enter presses: the first (はい, OK) or the second (いいえ, キャンセル).
// A question whose はい deletes or replaces data defaults to the second.
enum class MsgDefault { First, Second };

struct Message {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgDefault defaultButton = MsgDefault::First;
};

// The line break inside a message text, as the system's texts carry it.
inline constexpr char16_t kCrLf[] = u"\r\n";

// A two-part text: reason, a blank line, then question or consequence.
inline QString twoPartText(const QString& first, const QString& second)
{
    return first + QStringLiteral("\r\n\r\n") + second;
}

} // namespace vek
