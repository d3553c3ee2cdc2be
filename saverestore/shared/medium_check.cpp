#include "medium_check.h"

#include "removable_media.h"
#include "shared_messages.h"

namespace vek::saverestore {

Message notReadyMessage(const QString& title)
{
    return Message{kMsgNoMedium, title, MsgIcon::Exclamation, MsgButtons::Ok};
}

Message wrongMediumMessage(const QString& drive, const QString& title)
{
    return Message{QStringLiteral("違うフロッピーがセットされています。[ ") + drive + QStringLiteral(" ]"), title,
                   MsgIcon::Exclamation, MsgButtons::Ok};
}

QString mediumFile(const QString& drive, const QString& name)
{
    const QString found = findMediaEntry(drive, name);
    return found.isEmpty() ? QString() : drive + found;
}

QString mediumTarget(const QString& drive, const QString& name)
{
    const QString found = findMediaEntry(drive, name);
    return drive + (found.isEmpty() ? name : found);
}

} // namespace vek::saverestore
