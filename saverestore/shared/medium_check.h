#pragma once

// The medium tests and messages the save and restore programs share.

#include "message.h"

#include <QString>

namespace vek::saverestore {

// "フロッピーがセットされていないか又は、初期化されていません。" (exclamation).
Message notReadyMessage(const QString& title);
// "違うフロッピーがセットされています。[ " drive " ]" (exclamation).
Message wrongMediumMessage(const QString& drive, const QString& title);

// Whether the drive's root holds any entry that counts (hidden ones do not).
bool mediumInUse(const QString& drive);
// The path of the file of that name in the drive's root, found without regard to
// case; empty when there is none.
QString mediumFile(const QString& drive, const QString& name);
// The path to write a file of that name to: the entry of that name already there
// (whatever its case), else the name itself.
QString mediumTarget(const QString& drive, const QString& name);

} // namespace vek::saverestore
