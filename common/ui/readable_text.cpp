/*
 * Adjusts widget palettes for display-only values: one copies the active text colours into the
 * disabled group, the other copies the application's palette for the widget's class into every
 * group.
 */
#include "readable_text.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace vek::ui {

void keepTextReadableWhenOff(QWidget* widget)
{
    QPalette p = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Only these three text roles change, so backgrounds and other roles keep their disabled
        // look.
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    }
    widget->setPalette(p);
}

void useStandardColours(QWidget* widget)
{
    const QPalette standard = QApplication::palette(widget);
    QPalette p = widget->palette();
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = static_cast<QPalette::ColorRole>(r);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setBrush(group, role, standard.brush(group, role));
        }
    }
    widget->setPalette(p);
    // Without a filled background, the parent's colours would still show behind the widget.
    widget->setAutoFillBackground(true);
}

} // namespace vek::ui
