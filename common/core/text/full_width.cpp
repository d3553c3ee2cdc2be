/*
 * Maps text to full width one UTF-16 unit at a time: the blank to U+3000, ASCII 0x21..0x7E by a
 * fixed offset onto U+FF01..U+FF5E, and half-width katakana through a table, looking one unit
 * ahead for a voiced or semi-voiced mark to fold into the kana.
 */
#include "full_width.h"

namespace vek {
namespace {

// U+FF61 .. U+FF9F in full width.
constexpr char16_t kKana[] = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフ"
                             u"ヘホマミムメモヤユヨラリルレロワン゛゜";

constexpr char16_t kVoicedMark = 0xFF9E;
constexpr char16_t kSemiVoicedMark = 0xFF9F;

bool takesVoicedMark(char16_t kana)
{
    return (kana >= u'カ' && kana <= u'ト') || (kana >= u'ハ' && kana <= u'ホ');
}

bool takesSemiVoicedMark(char16_t kana)
{
    return kana >= u'ハ' && kana <= u'ホ';
}

} // namespace

QString toFullWidth(const QString& text)
{
    QString wide;
    wide.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ') {
            wide += QChar(0x3000);
        } else if (c >= 0x21 && c <= 0x7E) {
            wide += QChar(static_cast<char16_t>(c - 0x21 + 0xFF01));
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            // The table follows U+FF61..U+FF9F in order, so the offset is the index; a mark
            // standing alone maps to its own full-width form.
            char16_t kana = kKana[c - 0xFF61];
            const char16_t mark = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            // ヴ needs its own case because it is not the code point after ウ.
            if (mark == kVoicedMark && kana == u'ウ') {
                kana = u'ヴ';
                ++i;
            } else if (mark == kVoicedMark && takesVoicedMark(kana)) {
                // A voiced kana is the next code point after its plain one, e.g. カ U+30AB to ガ
                // U+30AC; the semi-voiced form is two on, ハ U+30CF to パ U+30D1.
                kana = static_cast<char16_t>(kana + 1);
                ++i;
            } else if (mark == kSemiVoicedMark && takesSemiVoicedMark(kana)) {
                kana = static_cast<char16_t>(kana + 2);
                ++i;
            }
            wide += QChar(kana);
        } else {
            wide += QChar(c);
        }
    }
    return wide;
}

QString fullWidthColumn(const QString& text, int width)
{
    return toFullWidth(text + QString(width, u' ')).left(width);
}

} // namespace vek
