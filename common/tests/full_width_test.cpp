/*
 * Checks that toFullWidth widens ASCII letters, digits, punctuation, spaces and half-width
 * katakana, and that fullWidthColumn pads with U+3000 or cuts text to a fixed count of characters.
 */
#include "full_width.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

// Compares as std::string so googletest prints readable text on failure.
std::string s(const QString& text)
{
    return text.toStdString();
}

TEST(FullWidth, AsciiBlanksAndHalfWidthKanaBecomeFullWidth)
{
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("ABC xyz 019"), QStringLiteral("ＡＢＣ　ｘｙｚ　０１９")},
        {QStringLiteral("(!~)"), QStringLiteral("（！～）")},
        {QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"), QStringLiteral("ヤマダ　タロウ")},
        {QStringLiteral("ﾊﾟﾋﾟｳﾞｶﾞｧｰﾞ"), QStringLiteral("パピヴガァー゛")},
        {QStringLiteral("山田　花子"), QStringLiteral("山田　花子")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s(toFullWidth(c.in)), s(c.out));
    }
    // Width 8: a 5-character name gains three U+3000 spaces, a 10-character name is cut to its
    // first 8, and an empty one becomes 8 spaces.
    EXPECT_EQ(s(fullWidthColumn(QStringLiteral("山田 太郎"), 8)), s(QStringLiteral("山田　太郎　　　")));
    EXPECT_EQ(s(fullWidthColumn(QStringLiteral("長谷川左衛門之助太郎"), 8)), s(QStringLiteral("長谷川左衛門之助")));
    EXPECT_EQ(s(fullWidthColumn(QString(), 8)), s(QString(8, QChar(0x3000))));
}

} // namespace
} // namespace vek
