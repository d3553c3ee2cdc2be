/*
 * Reads which of the twelve function-key buttons are enabled. cmdPFKEY index 0 is F1, so each
 * index is stored plus one.
 */
#include "pf_keys.h"

#include "pf_key_window.h"

#include <QPushButton>

namespace vek::testing {

std::set<int> enabledPfKeys(const vek::ui::PfKeyWindow& window)
{
    std::set<int> keys;
    for (int i = 0; i < 12; ++i) {
        if (window.cmdPFKEY(i)->isEnabled()) {
            keys.insert(i + 1);
        }
    }
    return keys;
}

} // namespace vek::testing
