/*
 * Replaces ASCII digits by offset onto U+FF10..U+FF19 and blanks by U+3000 in a copy;
 * fullWidthDigits formats decimal first, so -12 gives "-１２".
 */
#include "full_width_digits.h"

namespace vek {

QString fullWidthDigits(std::int64_t value)
{
    return toFullWidthDigits(QString::number(value));
}

QString toFullWidthDigits(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'0' && c <= u'9') {
            c = QChar(char16_t(u'０' + (c.unicode() - u'0')));
        } else if (c == u' ') {
            c = QChar(char16_t(0x3000));
        }
    }
    return result;
}

} // namespace vek
