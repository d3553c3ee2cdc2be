#include "ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vek::IniFile;

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("VEK.INI");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

} // namespace

TEST(IniFileRead, LookupRulesOfTheProfileFunctions)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[System]\r\nversion = 3.10 \r\nPASS=a=b\r\n[db]\nPath=/data/x\n");
    EXPECT_EQ(IniFile::read(path, "SYSTEM", "Version"), QString("3.10"));
    EXPECT_EQ(IniFile::read(path, "system", "pass"), QString("a=b"));
    EXPECT_EQ(IniFile::read(path, "DB", "PATH"), QString("/data/x"));
    EXPECT_FALSE(IniFile::read(path, "DB", "NAME").has_value());
    EXPECT_FALSE(IniFile::read(path, "NONE", "PATH").has_value());
    EXPECT_FALSE(IniFile::read(dir.filePath("missing.ini"), "DB", "PATH").has_value());
    EXPECT_EQ(IniFile::read(path, "DB", "NAME", "VEK.DAT"), "VEK.DAT");
}

TEST(IniFileWrite, CreatesReplacesAndKeepsOtherLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    ASSERT_EQ(IniFile::write(path, "DB", "PATH", "/a"), IniFile::WriteError::None);
    ASSERT_EQ(IniFile::write(path, "SYSTEM", "Version", "1"), IniFile::WriteError::None);
    ASSERT_EQ(IniFile::write(path, "db", "name", "VEK.DAT"), IniFile::WriteError::None);
    ASSERT_EQ(IniFile::write(path, "DB", "Path", "/b"), IniFile::WriteError::None);
    EXPECT_EQ(IniFile::read(path, "DB", "PATH"), QString("/b"));
    EXPECT_EQ(IniFile::read(path, "DB", "NAME"), QString("VEK.DAT"));
    EXPECT_EQ(IniFile::read(path, "SYSTEM", "VERSION"), QString("1"));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("[DB]\nPATH=/b\nname=VEK.DAT\n[SYSTEM]\nVersion=1\n"));
}

// Files are written with line feeds; one saved with CR LF by another editor is read
// alike, and a write turns it into line feeds with every entry kept.
TEST(IniFileWrite, LineFeedsWrittenEitherLineEndRead)
{
    QTemporaryDir dir;
    for (const QByteArray end : {QByteArray("\r\n"), QByteArray("\n")}) {
        const QString path = writeFile(dir, "[DB]" + end + "PATH=/data" + end + "[SYSTEM]" + end + "PASS=x" + end);
        EXPECT_EQ(IniFile::read(path, "DB", "PATH"), QString("/data"));
        EXPECT_EQ(IniFile::read(path, "SYSTEM", "PASS"), QString("x"));
        ASSERT_EQ(IniFile::write(path, "DB", "NAME", "VEK.DAT"), IniFile::WriteError::None);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("[DB]\nPATH=/data\nNAME=VEK.DAT\n[SYSTEM]\nPASS=x\n"));
    }
}

TEST(IniFileWrite, RefusesLineBreaksAndNul)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[DB]\r\nPATH=/ok\r\n");
    for (const QString& bad : {QString("/x\r\n[SYSTEM]"), QString("/x\nPASS=1"), QString("/x") + QChar(u'\0')}) {
        EXPECT_EQ(IniFile::write(path, "DB", "PATH", bad), IniFile::WriteError::BadValue);
    }
    EXPECT_EQ(IniFile::read(path, "DB", "PATH"), QString("/ok"));
    EXPECT_FALSE(IniFile::read(path, "SYSTEM", "PASS").has_value());
}

TEST(IniFileWrite, UnwritableFolderIsReported)
{
    EXPECT_EQ(IniFile::write("/proc/no/such/dir/x.ini", "DB", "PATH", "/a"), IniFile::WriteError::CannotWrite);
}

// A byte order mark before the first section, as some editors save UTF-8.
TEST(IniFileRead, ByteOrderMarkBeforeTheFirstSection)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "\xEF\xBB\xBF[DB]\r\nPATH=/data/set2\r\n");
    EXPECT_EQ(IniFile::read(path, "DB", "PATH"), QString("/data/set2"));
    ASSERT_EQ(IniFile::write(path, "DB", "NAME", "VEK.DAT"), IniFile::WriteError::None);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[DB]\nPATH=/data/set2\nNAME=VEK.DAT\n")) << "one [DB] section";
}

TEST(IniFileWrite, UnreadableFileIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[DB]\r\nPATH=/data\r\n[SYSTEM]\r\nVersion=1\r\n");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    if (QFile(path).open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    EXPECT_EQ(IniFile::write(path, "DB", "NAME", "VEK.DAT"), IniFile::WriteError::CannotWrite);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(IniFile::read(path, "SYSTEM", "VERSION"), QString("1"));
}
