#include "child_cleanup.h"
#include "child_command.h"
#include "launcher_reopen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

TEST(ChildCommand, KindAndCommandLine)
{
    struct Case {
        QString command;
        CommandKind kind;
        QString line; // the child command line of a Start
    };
    const Case cases[] = {
        {QStringLiteral("vek900"), CommandKind::Start, QStringLiteral("vek900 /X")},
        {QStringLiteral("  vek900   "), CommandKind::Start, QStringLiteral("vek900 /X")},
        {QStringLiteral("vek100 1"), CommandKind::Start, QStringLiteral("vek100 1")},
        {QStringLiteral(" vek100 14 @ "), CommandKind::Start, QStringLiteral("vek100 14 @")},
        {QStringLiteral("/end"), CommandKind::Start, QStringLiteral("/end /X")},
        {QStringLiteral("/END"), CommandKind::End, QString()},
        {QStringLiteral("  /RETURN "), CommandKind::Return, QString()},
        {QString(), CommandKind::Empty, QString()},
        {QStringLiteral("      "), CommandKind::Empty, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandKind(c.command), c.kind) << c.command.toStdString();
        if (c.kind == CommandKind::Start) {
            EXPECT_EQ(childCommandLine(c.command), c.line) << c.command.toStdString();
        }
    }
}

TEST(ChildCommand, MasterRestoreIsKnownByNameWhateverTheCase)
{
    EXPECT_TRUE(isMasterRestore(QStringLiteral("vek980 /X")));
    EXPECT_TRUE(isMasterRestore(QStringLiteral("VEK980 /X")));
    EXPECT_TRUE(isMasterRestore(QStringLiteral("Vek980 a b")));
    EXPECT_FALSE(isMasterRestore(QStringLiteral("vek9800 /X")));
    EXPECT_FALSE(isMasterRestore(QStringLiteral("vek985 /X")));
    EXPECT_FALSE(isMasterRestore(QStringLiteral("x vek980")));
}

class ChildResolve : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        makeFile(QStringLiteral("vek900"), true);
        makeFile(QStringLiteral("Vek980"), true);
        makeFile(QStringLiteral("notes"), false);
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        QFile::link(dir.filePath(QStringLiteral("vek900")), dir.filePath(QStringLiteral("sub/vek900")));
    }

    void makeFile(const QString& name, bool executable)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (executable) {
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
    }
};

TEST_F(ChildResolve, FirstWordIsAnExecutableOfTheProgramFolder)
{
    struct Case {
        QString line;
        QString file; // expected executable name, empty = refused
        QStringList args;
    };
    const Case cases[] = {
        {QStringLiteral("vek900 /X"), QStringLiteral("vek900"), {QStringLiteral("/X")}},
        {QStringLiteral("VEK900 /X"), QStringLiteral("vek900"), {QStringLiteral("/X")}},
        {QStringLiteral("vek980 /X"), QStringLiteral("Vek980"), {QStringLiteral("/X")}},
        {QStringLiteral("vek900  1   @"), QStringLiteral("vek900"), {QStringLiteral("1"), QStringLiteral("@")}},
        {QStringLiteral("vek100 1"), QString(), {}},      // no such program
        {QStringLiteral("notes /X"), QString(), {}},      // not executable
        {QStringLiteral("sub /X"), QString(), {}},        // a folder
        {QStringLiteral("sub/vek900 /X"), QString(), {}}, // a path, not a name
        {QStringLiteral("../vek900 /X"), QString(), {}},
        {QStringLiteral("/bin/sh -c x"), QString(), {}},
        {QStringLiteral(".. /X"), QString(), {}},
    };
    for (const Case& c : cases) {
        const std::optional<ChildLaunch> launch = resolveChild(c.line, dir.path());
        if (c.file.isEmpty()) {
            EXPECT_FALSE(launch) << c.line.toStdString();
            continue;
        }
        ASSERT_TRUE(launch) << c.line.toStdString();
        EXPECT_EQ(launch->program, QDir(dir.path()).absoluteFilePath(c.file));
        EXPECT_EQ(launch->arguments, c.args) << c.line.toStdString();
        EXPECT_EQ(launch->workingDir, dir.path());
    }
}

TEST(ReopenArgument, GroupAndItemOrIgnored)
{
    struct Case {
        QString line;
        int group; // 0 = ignored
        int item;
    };
    const Case cases[] = {
        {QStringLiteral("/3-07"), 3, 7},
        {QStringLiteral("/3-7"), 3, 7},
        {QStringLiteral("/3-07 more text"), 3, 7},
        {QStringLiteral("/3-7 more text"), 3, 7},
        {QStringLiteral("/1-1 "), 1, 1},
        {QStringLiteral("/6-01"), 6, 1},
        {QStringLiteral("/1-16"), 1, 16},
        {QStringLiteral("/0-01"), 0, 0},
        {QStringLiteral("/7-01"), 0, 0},
        {QStringLiteral("/3-00"), 0, 0},
        {QStringLiteral("/3-17"), 0, 0},
        {QStringLiteral("3-07"), 0, 0},
        {QStringLiteral("/3/07"), 0, 0},
        {QStringLiteral("/3-7x"), 0, 0},
        {QStringLiteral("/3-  "), 0, 0},
        {QStringLiteral("/x-07"), 0, 0},
        {QStringLiteral("/3-"), 0, 0},
        {QString(), 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ReopenTarget> t = parseReopenArgument(c.line);
        if (c.group == 0) {
            EXPECT_FALSE(t) << c.line.toStdString();
        } else {
            ASSERT_TRUE(t) << c.line.toStdString();
            EXPECT_EQ(t->group, c.group);
            EXPECT_EQ(t->item, c.item);
        }
    }
}

TEST(PrintCommandFile, RemovedAfterAChildUnlessTheDeveloperSwitchIsOn)
{
    struct Case {
        QString name;
        bool developer;
        bool remains;
    };
    const Case cases[] = {
        {QStringLiteral("OVL.TMP"), false, false},
        {QStringLiteral("ovl.tmp"), false, false},
        {QStringLiteral("OVL.TMP"), true, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QFile other(dir.filePath(QStringLiteral("OVL.TMP.pdf")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.close();

        removePrintCommandFile(dir.path(), c.developer);
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), c.remains) << c.name.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("OVL.TMP.pdf"))));
    }

    QTemporaryDir empty;
    removePrintCommandFile(empty.path(), false); // nothing to delete: no fault
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

} // namespace
} // namespace vek::menu
