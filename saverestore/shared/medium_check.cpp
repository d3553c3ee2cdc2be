/*
 * Builds the two medium messages that the save and restore windows show, and resolves names in a
 * drive root through findMediaEntry, which returns the matching entry's name or an empty string.
 */
#include "medium_check.h"

#include "removable_media.h"

namespace vek::saverestore {

Message notReadyMessage(const QString& title)
{
    return Message{QStringLiteral("フロッピーがセットされていないか又は、初期化されていません。"), title,
                   MsgIcon::Exclamation, MsgButtons::Ok};
}

Message wrongMediumMessage(const QString& drive, const QString& title)
{
    return Message{QStringLiteral("違うフロッピーがセットされています。[ ") + drive + QStringLiteral(" ]"), title,
                   MsgIcon::Exclamation, MsgButtons::Ok};
}

bool mediumInUse(const QString& drive)
{
    return !findMediaEntry(drive, QStringLiteral("*.*")).isEmpty();
}

QString mediumFile(const QString& drive, const QString& name)
{
    const QString found = findMediaEntry(drive, name);
    return found.isEmpty() ? QString() : drive + found;
}

QString mediumTarget(const QString& drive, const QString& name)
{
    const QString found = findMediaEntry(drive, name);
    // With sksykei.csv already present, SKSYKEI.CSV resolves to that entry's path rather than the
    // asked spelling, as the test checks.
    return drive + (found.isEmpty() ? name : found);
}

} // namespace vek::saverestore
