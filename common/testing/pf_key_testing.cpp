/*
 * Collects the enabled function-key buttons as F-numbers: index i stands for key i + 1.
 */
#include "pf_key_testing.h"

#include <QPushButton>

namespace vek::testing {

std::set<int> enabledPfKeys(const ui::PfKeyWindow& window)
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
