/*
 * Runs an entry screen's key checks in order and reports only the first one that fails.
 */
#include "key_checks.h"

#include "message_seam.h"

#include <QWidget>

namespace vek::ui {

bool passKeyChecks(const QWidget& window, std::initializer_list<KeyCheck> checks)
{
    for (const KeyCheck& c : checks) {
        // Every condition was already evaluated when the list was built, so later failing checks
        // stay unreported.
        if (c.failing) {
            showMessage(c.message, window.windowTitle(), MsgIcon::Exclamation);
            if (c.focus) {
                c.focus->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
    }
    return true;
}

} // namespace vek::ui
