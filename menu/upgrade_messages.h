#pragma once

// How the upgrade talks to the user: every question and message is titled with
// the program title and handed to an ask callback (the message seam in the
// program, a script in tests).

#include "message.h"

#include <QString>

#include <functional>

namespace vek::menu {

struct UpgradeError;

// Shows a message and gives the user's answer.
using UpgradeAsk = std::function<MsgAnswer(const Message&)>;

QString upgradeTitle();
// A message of the upgrade: the program title as title, OK button.
Message upgradeMessage(const QString& text, MsgIcon icon);
// An engine or file error: "0005 - ..." with the critical icon.
Message upgradeErrorMessage(const UpgradeError& error);
// The end of the upgrade, with the information icon.
Message upgradeEndMessage();
// Another program has a database open: the check waits for the next start.
Message upgradeInUseMessage();
// "ﾃﾞｰﾀﾍﾞｰｽが存在しません。" and the path (critical).
Message upgradeMissingFileMessage(const QString& path);
// A file that is no database of this system: it is left as it is (critical).
Message upgradeForeignFileMessage(const QString& path);

} // namespace vek::menu
