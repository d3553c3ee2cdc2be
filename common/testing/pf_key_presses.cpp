/*
 * Drives function keys in window tests: a key click goes to the focused control, and the enabled
 * keys are read from a window's twelve buttons.
 */
#include "pf_key_presses.h"

#include "pf_key_window.h"

#include <QApplication>
#include <QTest>

namespace vek::testing {

void pressFunctionKey(QWidget& window, int number)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    // Key_F1 to Key_F12 are consecutive, so number 11 gives Key_F11.
    QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_F1 + number - 1));
}

std::set<int> enabledFunctionKeys(const vek::ui::PfKeyWindow& window)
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
