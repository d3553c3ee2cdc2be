#include "menu_file.h"

#include "cp932_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

QByteArray sjis(const QString& text)
{
    const cp932::Encoded e = cp932::encode(text);
    EXPECT_TRUE(e.ok()) << text.toStdString();
    return e.bytes;
}

// Places text at a 1-based byte column of a line, padding with blanks.
void put(QByteArray& line, int column, const QByteArray& bytes)
{
    if (line.size() < column - 1 + bytes.size()) {
        line.append(QByteArray(column - 1 + bytes.size() - line.size(), ' '));
    }
    line.replace(column - 1, bytes.size(), bytes);
}

QByteArray itemLine(const QString& cap1, const QString& cap2, const QString& command, const QByteArray& tail)
{
    QByteArray line("G0-00 ");
    put(line, 7, sjis(cap1));
    put(line, 25, sjis(cap2));
    put(line, 44, sjis(command));
    put(line, 68, tail);
    return line;
}

QByteArray nameLine(const QString& name)
{
    QByteArray line("GROUP ");
    put(line, 7, sjis(name));
    return line;
}

// A well-formed file: title, then five groups of a name and 20 blank item lines.
QList<QByteArray> blankFile()
{
    QList<QByteArray> lines{nameLine(QStringLiteral("  テストシステム  "))};
    for (int g = 1; g <= kFileGroupCount; ++g) {
        lines.append(nameLine(QStringLiteral("グループ%1").arg(g)));
        for (int i = 0; i < kItemCount; ++i) {
            lines.append(QByteArray("G0-00 "));
        }
    }
    return lines;
}

// Line index of item i (0-based) of group g (0-based).
int itemIndex(int g, int i)
{
    return 1 + g * (1 + kItemCount) + 1 + i;
}

TEST(MenuFile, CutsTitleGroupsAndItemsAtTheirByteColumns)
{
    QList<QByteArray> lines = blankFile();
    lines[itemIndex(0, 0)] =
        itemLine(QStringLiteral("給与支払"), QStringLiteral("データ入力"), QStringLiteral("   vek900"), " E 3");
    lines[itemIndex(4, 19)] = itemLine(QStringLiteral("ｶﾅ 1"), QStringLiteral(" 2 "), QStringLiteral("vek100 14"), "");
    // An "E" in byte 70 is no flag; the icon byte is 71.
    lines[itemIndex(2, 5)] = itemLine(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("vek915"), "  E4");

    const MenuFileResult r = parseMenuLines(lines);
    ASSERT_EQ(r.error, MenuFileError::None);
    EXPECT_EQ(r.menu.title, QStringLiteral("テストシステム"));
    EXPECT_EQ(r.menu.groupCaptions[0], QStringLiteral("グループ1\n(Ｆ１)"));
    EXPECT_EQ(r.menu.groupCaptions[4], QStringLiteral("グループ5\n(Ｆ５)"));

    const MenuItem& first = r.menu.items[0][0];
    // Captions keep their blanks: 18 bytes per line.
    EXPECT_EQ(first.caption,
              QStringLiteral("給与支払") + QString(10, u' ') + u'\n' + QStringLiteral("データ入力") + QString(8, u' '));
    EXPECT_EQ(first.command, QStringLiteral("vek900") + QString(15, u' '));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.endsMenu());
    EXPECT_EQ(first.icon, 3);

    const MenuItem& last = r.menu.items[4][19];
    EXPECT_EQ(last.caption, QStringLiteral("ｶﾅ 1") + QString(14, u' ') + QStringLiteral("\n 2 ") + QString(15, u' '));
    EXPECT_EQ(last.command.trimmed(), QStringLiteral("vek100 14"));
    EXPECT_FALSE(last.endsMenu());

    const MenuItem& shifted = r.menu.items[2][5];
    EXPECT_FALSE(shifted.endsMenu());
    EXPECT_EQ(shifted.flag, QString());
    EXPECT_EQ(shifted.icon, 4);

    EXPECT_TRUE(r.menu.items[1][3].isEmpty());
    EXPECT_TRUE(r.menu.items[5][0].isEmpty()); // groups 6 and 7 are never filled
}

TEST(MenuFile, FlagAndIconBytes)
{
    struct Case {
        QByteArray tail; // from byte 68
        bool ends;
        int icon;
    };
    const Case cases[] = {
        {" E 0", true, 0},  {" e 1", false, 1}, {"  E2", false, 2}, {" E", true, 0}, {"   5", false, 0},
        {"   x", false, 0}, {"    ", false, 0}, {"   4", false, 4}, {"", false, 0},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines = blankFile();
        lines[itemIndex(1, 1)] = itemLine(QStringLiteral("x"), QString(), QStringLiteral("vek930"), c.tail);
        const MenuFileResult r = parseMenuLines(lines);
        ASSERT_EQ(r.error, MenuFileError::None);
        EXPECT_EQ(r.menu.items[1][1].endsMenu(), c.ends) << c.tail.constData();
        EXPECT_EQ(r.menu.items[1][1].icon, c.icon) << c.tail.constData();
    }
}

TEST(MenuFile, BlankOrShortCommandIsAnEmptySlot)
{
    QList<QByteArray> lines = blankFile();
    lines[itemIndex(0, 1)] = itemLine(QStringLiteral("名前"), QStringLiteral("だけ"), QString(), "");
    QByteArray blanks("G0-00 ");
    put(blanks, 43, QByteArray(30, ' '));
    lines[itemIndex(0, 2)] = blanks;
    const MenuFileResult r = parseMenuLines(lines);
    ASSERT_EQ(r.error, MenuFileError::None);
    EXPECT_TRUE(r.menu.items[0][1].isEmpty());
    EXPECT_TRUE(r.menu.items[0][2].isEmpty());
}

TEST(MenuFile, FewerThan106LinesIsRefused)
{
    QList<QByteArray> lines = blankFile();
    lines.removeLast();
    EXPECT_EQ(parseMenuLines(lines).error, MenuFileError::TooShort);
    EXPECT_EQ(parseMenuLines({}).error, MenuFileError::TooShort);
}

TEST(MenuFile, CharacterCutByAColumnIsReportedWithItsLine)
{
    QList<QByteArray> lines = blankFile();
    // Bytes 24 and 25 hold one double-byte character: both caption lines get half of it.
    QByteArray line("G0-00 ");
    put(line, 7, QByteArray(17, 'a'));
    put(line, 24, sjis(QStringLiteral("給")));
    lines[itemIndex(0, 0)] = line;
    const MenuFileResult r = parseMenuLines(lines);
    EXPECT_EQ(r.error, MenuFileError::BadText);
    EXPECT_EQ(r.badLine, 3);
    EXPECT_NE(menuFileErrorText(r).indexOf(QStringLiteral("3 行目")), -1);
}

class MenuFileOnDisk : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(MenuFileOnDisk, ReadsCrLfFileFoundWithoutRegardToCase)
{
    QList<QByteArray> lines = blankFile();
    lines[itemIndex(0, 0)] =
        itemLine(QStringLiteral("～－№①"), QStringLiteral("ﾃﾞｰﾀ"), QStringLiteral("vek900"), "   1");
    // Lines after the 106th are not read.
    write(QStringLiteral("actmnud.001"), lines.join("\r\n") + "\r\nextra line\r\n");

    const QString path = menuFilePath(dir.path());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("actmnud.001"));
    const MenuFileResult r = readMenuFile(path);
    ASSERT_EQ(r.error, MenuFileError::None);
    EXPECT_TRUE(r.menu.items[0][0].caption.startsWith(QStringLiteral("～－№①")));
    EXPECT_TRUE(r.menu.items[0][0].caption.contains(QStringLiteral("\nﾃﾞｰﾀ")));
    EXPECT_EQ(r.menu.items[0][0].icon, 1);
}

TEST_F(MenuFileOnDisk, MissingOrTruncatedFileIsReported)
{
    const MenuFileResult missing = readMenuFile(menuFilePath(dir.path()));
    EXPECT_EQ(missing.error, MenuFileError::Missing);
    EXPECT_NE(menuFileErrorText(missing).indexOf(QStringLiteral("ACTMNUD.001")), -1);

    write(QStringLiteral("ACTMNUD.001"), blankFile().mid(0, 60).join("\r\n"));
    EXPECT_EQ(readMenuFile(menuFilePath(dir.path())).error, MenuFileError::TooShort);
    // What a pulled medium leaves: bytes without a line end, refused at once with the line.
    write(QStringLiteral("ACTMNUD.001"),
          blankFile().mid(0, 3).join("\r\n") + "\r\n" + QByteArray(8 * 1024 * 1024, '\0'));
    const MenuFileResult damaged = readMenuFile(menuFilePath(dir.path()));
    EXPECT_EQ(damaged.error, MenuFileError::TooLong);
    EXPECT_EQ(damaged.badLine, 4);
    EXPECT_NE(menuFileErrorText(damaged).indexOf(QStringLiteral("4 行目が長すぎます")), -1);
}

TEST(DeliveredMenuFile, StartsEverySingleTaskProgramGroupedBySubsystem)
{
    const QString source = qEnvironmentVariable("VEK_TEST_SOURCE_DIR");
    ASSERT_FALSE(source.isEmpty());
    QFile raw(source + QStringLiteral("/data/ACTMNUD.001"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_EQ(bytes.count("\r\n"), kMenuFileLines);
    EXPECT_EQ(bytes.count('\n'), kMenuFileLines);

    const MenuFileResult r = readMenuFile(source + QStringLiteral("/data/ACTMNUD.001"));
    ASSERT_EQ(r.error, MenuFileError::None);
    EXPECT_FALSE(r.menu.title.isEmpty());

    const QStringList expected[kFileGroupCount] = {
        {QStringLiteral("vek900")},
        {QStringLiteral("vek930"), QStringLiteral("vek940"), QStringLiteral("vek912"), QStringLiteral("vek610")},
        {QStringLiteral("vek100 1"), QStringLiteral("vek100 4"), QStringLiteral("vek100 14"), QStringLiteral("vek915"),
         QStringLiteral("vek950"), QStringLiteral("vek515"), QStringLiteral("vek760")},
        {QStringLiteral("vek710"), QStringLiteral("vek720"), QStringLiteral("vek810"), QStringLiteral("vek998")},
        {QStringLiteral("vek975"), QStringLiteral("vek985"), QStringLiteral("vek980")},
    };
    for (int g = 0; g < kFileGroupCount; ++g) {
        EXPECT_FALSE(r.menu.groupCaptions[g].startsWith(u'\n')) << g;
        QStringList commands;
        for (const MenuItem& item : r.menu.items[g]) {
            if (!item.isEmpty()) {
                commands << item.command.trimmed();
                EXPECT_FALSE(item.endsMenu());
                EXPECT_FALSE(item.caption.trimmed().isEmpty());
            }
        }
        EXPECT_EQ(commands, expected[g]) << g;
        // The first item of every group holds a command.
        EXPECT_FALSE(r.menu.items[g][0].isEmpty()) << g;
    }
}

} // namespace
} // namespace vek::menu
