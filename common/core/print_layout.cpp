#include "print_layout.h"

#include <algorithm>

namespace vek {

QString alignRight(const QString& text, int width)
{
    return text.rightJustified(width, u' ');
}

QString toFullWidthDigits(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'0' && c <= u'9') {
            c = QChar(char16_t(0xFF10 + (c.unicode() - u'0')));
        } else if (c == u' ') {
            c = QChar(char16_t(0x3000));
        }
    }
    return result;
}

QString fullWidthFieldPadding(const QString& text, int fieldChars)
{
    const qsizetype missing = std::max<qsizetype>(0, fieldChars - text.size());
    return QString(missing * 2, u' ');
}

} // namespace vek
