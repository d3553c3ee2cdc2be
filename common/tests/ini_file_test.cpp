#include "ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n")}) {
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
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF[DB]\nPATH=/data/set2\nNAME=VEK.DAT\n")) << "one [DB] section";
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

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

// A file carried over from the original system is code page 932: it is read as
// such, written back as such, and lines the write does not touch keep their bytes.
TEST(IniFileEncoding, CodePage932FilesKeepTheirLines)
{
    QTemporaryDir dir;
    // "; 設定ファイル" and a folder name in code page 932, odd spacing kept as it is.
    const QByteArray comment = "\x3B\x20\x90\xDD\x92\xE8\x83\x74\x83\x40\x83\x43\x83\x8B";
    const QByteArray folder = "PATH = /data/\x83\x66\x81\x5B\x83\x5E ";
    const QString path =
        writeFile(dir, comment + "\r\n[DB]\r\n" + folder + "\r\nNAME=VEK.DAT\r\n[SYSTEM]\r\nVersion=3.00\r\n");
    EXPECT_EQ(IniFile::read(path, "DB", "PATH"), QString("/data/データ"));

    ASSERT_EQ(IniFile::write(path, "SYSTEM", "PASS", "$y$hash"), IniFile::WriteError::None);
    ASSERT_EQ(IniFile::write(path, "DB", "NAME", "給与.DAT"), IniFile::WriteError::None);
    EXPECT_EQ(contentOf(path),
              comment + "\n[DB]\n" + folder + "\nNAME=\x8B\x8B\x97\x5E.DAT\n[SYSTEM]\nVersion=3.00\nPASS=$y$hash\n");
    EXPECT_EQ(IniFile::read(path, "DB", "NAME"), QString("給与.DAT"));

    // A character the code page cannot hold is refused; the file stays as it was.
    const QByteArray before = contentOf(path);
    EXPECT_EQ(IniFile::write(path, "DB", "PATH", QString::fromUtf8("/data/\xED\x95\x9C")),
              IniFile::WriteError::BadValue);
    EXPECT_EQ(contentOf(path), before);
}

// A UTF-8 file stays UTF-8, and its untouched lines keep their bytes too.
TEST(IniFileEncoding, Utf8FilesStayUtf8)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "; \xE8\xA8\xAD\xE5\xAE\x9A\n[DB]\nPath =  /data \n");
    ASSERT_EQ(IniFile::write(path, "DB", "NAME", "給与.DAT"), IniFile::WriteError::None);
    EXPECT_EQ(contentOf(path),
              QByteArray("; \xE8\xA8\xAD\xE5\xAE\x9A\n[DB]\nPath =  /data \nNAME=\xE7\xB5\xA6\xE4\xB8\x8E.DAT\n"));
    EXPECT_EQ(IniFile::read(path, "DB", "PATH"), QString("/data"));
}

// A settings file made new is readable by its owner only (VEK.INI holds the
// password hash); an existing file keeps its mode.
TEST(IniFileWrite, NewFilesAreTheOwnersOnly)
{
    QTemporaryDir dir;
    const QString made = dir.filePath("VEK.INI");
    const mode_t oldMask = ::umask(022);
    const auto result = IniFile::write(made, "SYSTEM", "PASS", "$y$hash");
    ::umask(oldMask);
    ASSERT_EQ(result, IniFile::WriteError::None);
    EXPECT_EQ(modeOf(made), mode_t(0600));

    const QString shared = writeFile(dir, "[DB]\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0644), 0);
    ASSERT_EQ(IniFile::write(shared, "DB", "PATH", "/a"), IniFile::WriteError::None);
    EXPECT_EQ(modeOf(shared), mode_t(0644));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VEK.INI"}) << "no temporary file left";
}

// A settings file far larger than any (a damaged file, or another file under
// its name) is not read into memory: it reads as missing and is never replaced.
TEST(IniFileRead, AnOversizedFileReadsAsMissingAndIsKept)
{
    QTemporaryDir dir;
    const QByteArray content = "[DB]\nPATH=/data\n" + QByteArray(2 * 1024 * 1024, '\0');
    const QString path = writeFile(dir, content);
    EXPECT_FALSE(IniFile::read(path, QStringLiteral("DB"), QStringLiteral("PATH")));
    EXPECT_EQ(IniFile::write(path, QStringLiteral("DB"), QStringLiteral("NAME"), QStringLiteral("VEK.DAT")),
              IniFile::WriteError::CannotWrite);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
}
