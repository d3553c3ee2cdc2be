/*
 * Checks the start-up system helpers. The pure mappings are the version code, the administrator
 * answer and the warning text. The folder and help lookups depend on environment variables and
 * files. Each of those runs under a guard that puts the variables back afterwards.
 */
#include "system_checks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace vek;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value) : name_(name)
    {
        // The old value is kept only if the variable was set. A variable that was absent is then
        // removed again, not left set to an empty value.
        if (qEnvironmentVariableIsSet(name)) {
            old_ = qgetenv(name);
        }
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (old_) {
            qputenv(name_, *old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

} // namespace

TEST(SystemChecks, VersionCodeOfTheVersionQuery)
{
    const struct {
        const char* name;
        bool ok;
        std::uint32_t platform, major, minor;
        int code;
    } cases[] = {
        {"query failed", false, 2, 6, 1, 0},      {"Windows 9x family", true, 1, 6, 0, 0},
        {"Windows XP", true, 2, 5, 1, 0},         {"Vista / Server 2008", true, 2, 6, 0, 1},
        {"7 / Server 2008 R2", true, 2, 6, 1, 2}, {"8", true, 2, 6, 2, 3},
        {"8.1 as reported", true, 2, 6, 3, 3},    {"10 reported as 10.0", true, 2, 10, 0, 0},
    };
    // Only platform 2 with major 6 yields a code: minor 0 gives 1, minor 1 gives 2, and minor 2 or
    // 3 gives 3. A failed query, platform 1 or major 5 or 10 gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(osVersionCode(c.ok, c.platform, c.major, c.minor), c.code);
    }
    EXPECT_EQ(gnfOsVersion(), 0); // never refuses a user here
}

TEST(SystemChecks, AdminOnlyForAnAnswerOfExactlyOne)
{
    // Only 1 maps to 1; zero, negative and larger answers each give 0.
    const int answers[] = {1, 0, -1, 2, 255};
    for (int answer : answers) {
        EXPECT_EQ(adminCode(answer), answer == 1 ? 1 : 0) << answer;
    }
    const int isAdmin = gnfIsAdmin();
    EXPECT_TRUE(isAdmin == 0 || isAdmin == 1);
}

TEST(SystemChecks, LocalDataFolderIsCreatedOrEmpty)
{
    QTemporaryDir dir;
    {
        EnvGuard data("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data/share")));
        EXPECT_EQ(gnfLocalAppData(), dir.filePath("data/share"));
        EXPECT_TRUE(QFileInfo(dir.filePath("data/share")).isDir());
    }
    {
        // A relative XDG_DATA_HOME is passed over. The folder falls back to .local/share under
        // HOME and is created there.
        EnvGuard data("XDG_DATA_HOME", "relative/ignored");
        EnvGuard home("HOME", QFile::encodeName(dir.filePath("home")));
        EXPECT_EQ(gnfLocalAppData(), dir.filePath("home/.local/share"));
        EXPECT_TRUE(QFileInfo(dir.filePath("home/.local/share")).isDir());
    }
    {
        // A plain file where the folder should be: nothing, not a partial path.
        QFile blocker(dir.filePath("file"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EnvGuard data("XDG_DATA_HOME", QFile::encodeName(dir.filePath("file/share")));
        EXPECT_EQ(gnfLocalAppData(), QString());
    }
    {
        // With both variables empty, the result is an empty string.
        EnvGuard data("XDG_DATA_HOME", "");
        EnvGuard home("HOME", "");
        EXPECT_EQ(gnfLocalAppData(), QString());
    }
}

TEST(SystemChecks, HelpPageAddressFromTheDeploymentSettings)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("deploy.ini");
    EnvGuard deploy("VEK_DEPLOY_INI", QFile::encodeName(ini));
    EXPECT_EQ(helpPageAddress(), QString()); // no file: not set

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Help]\nHost = www.example.jp \n");
    f.close();
    EXPECT_EQ(helpPageAddress(), QString("http://www.example.jp/web/kersio.html"));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Section and key match regardless of letter case. An empty host gives an empty address.
    f.write("[HELP]\nHOST=\n");
    f.close();
    EXPECT_EQ(helpPageAddress(), QString());
}

TEST(SystemChecks, AdminWarningTextHasFourCrLfLines)
{
    const QString lines123 = u"Windows Vista 以降の Windows OS では、｢管理者として実行｣する\r\n"
                             u"必要があります。設定を変更して再度実行してください。設定方法\r\n"
                             u"など詳しくは、ケルシオPLUS のホームページをご覧ください。\r\n"_qs;
    // The address becomes a fourth line with no CRLF after it. An empty address leaves just the
    // three fixed lines.
    EXPECT_EQ(adminWarningText("http://h/web/kersio.html"), lines123 + QStringLiteral("http://h/web/kersio.html"));
    EXPECT_EQ(adminWarningText(QString()), lines123);
}
