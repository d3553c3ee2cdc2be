#include "full_width_digits.h"

namespace vek {

QString fullWidthDigits(std::int64_t value)
{
    QString text = QString::number(value);
    for (QChar& c : text) {
        if (c >= u'0' && c <= u'9') {
            c = QChar(char16_t(u'０' + (c.unicode() - u'0')));
        }
    }
    return text;
}

} // namespace vek
