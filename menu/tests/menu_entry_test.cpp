#include "menu_app.h"
#include "menu_settings.h"
#include "menu_settings_fixture.h"

#include "app_paths.h"
#include "ini_file.h"
#include "instance_lock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

// The location check of the entry routine over a settings folder, a program
// folder and a data folder of its own.
class DatabaseLocation : public MenuSettingsFixture {
protected:
    QString dataDir;

    void SetUp() override
    {
        MenuSettingsFixture::SetUp();
        dataDir = root.filePath(QStringLiteral("data"));
        QDir().mkpath(settingsDir);
        QDir().mkpath(dataDir);
    }

    void set(const QString& ini, const QString& key, const QString& value)
    {
        ASSERT_EQ(IniFile::write(settingsDir + u'/' + ini, QStringLiteral("DB"), key, value),
                  IniFile::WriteError::None);
    }
    QString get(const QString& ini, const QString& key) const
    {
        return IniFile::read(settingsDir + u'/' + ini, QStringLiteral("DB"), key).value_or(QStringLiteral("<none>"));
    }
    void touch(const QString& name)
    {
        QFile f(dataDir + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void pointAtData(const QString& mainName)
    {
        set(QStringLiteral("VEK.INI"), QStringLiteral("PATH"), dataDir);
        set(QStringLiteral("VEK.INI"), QStringLiteral("NAME"), mainName);
        set(QStringLiteral("VEKENV.INI"), QStringLiteral("PATH"), dataDir);
        set(QStringLiteral("VEKENV.INI"), QStringLiteral("NAME"), QStringLiteral("VEKENV.DAT"));
    }
    // True when both INI files name the data folder still.
    bool stillAtData() const
    {
        return get(QStringLiteral("VEK.INI"), QStringLiteral("PATH")) == dataDir
            && get(QStringLiteral("VEKENV.INI"), QStringLiteral("PATH")) == dataDir;
    }
    bool atProgramFolder() const
    {
        const QString folder = programDir + u'/';
        return get(QStringLiteral("VEK.INI"), QStringLiteral("PATH")) == folder
            && get(QStringLiteral("VEK.INI"), QStringLiteral("NAME")) == QStringLiteral("VEK.DAT")
            && get(QStringLiteral("VEKENV.INI"), QStringLiteral("PATH")) == folder
            && get(QStringLiteral("VEKENV.INI"), QStringLiteral("NAME")) == QStringLiteral("VEKENV.DAT");
    }
};

TEST_F(DatabaseLocation, BothFilesFoundNothingIsRewritten)
{
    touch(QStringLiteral("vek.dat")); // names are compared without regard to case
    touch(QStringLiteral("VEKENV.DAT"));
    pointAtData(QStringLiteral("VEK.DAT"));
    gnsIniRead();
    EXPECT_FALSE(databaseLocationMissing());
    EXPECT_EQ(checkDatabaseLocation(), IniFile::WriteError::None);
    EXPECT_TRUE(stillAtData());
}

TEST_F(DatabaseLocation, MissingFileRepointsBothIniFilesUnlessDeveloper)
{
    struct Case {
        const char* what;
        bool mainPresent;
        bool envPresent;
        QString mainName;
        bool developer;
        bool repointed;
    };
    const Case cases[] = {
        {"main missing", false, true, QStringLiteral("VEK.DAT"), false, true},
        {"environment missing", true, false, QStringLiteral("VEK.DAT"), false, true},
        {"empty name", true, true, QString(), false, true},
        {"main missing, developer", false, true, QStringLiteral("VEK.DAT"), true, false},
    };
    for (const Case& c : cases) {
        for (const QString& dir : {dataDir, settingsDir}) {
            QDir(dir).removeRecursively();
            QDir().mkpath(dir);
        }
        if (c.mainPresent) {
            touch(QStringLiteral("VEK.DAT"));
        }
        if (c.envPresent) {
            touch(QStringLiteral("VEKENV.DAT"));
        }
        pointAtData(c.mainName);
        if (c.developer) {
            set(QStringLiteral("VEK.INI"), QStringLiteral("Kaihatu"), QStringLiteral("yes"));
        }
        gnsIniRead();
        EXPECT_TRUE(databaseLocationMissing()) << c.what;
        EXPECT_EQ(checkDatabaseLocation(), IniFile::WriteError::None) << c.what;
        EXPECT_EQ(atProgramFolder(), c.repointed) << c.what;
        EXPECT_EQ(stillAtData(), !c.repointed) << c.what;
    }
}

TEST_F(DatabaseLocation, FirstStartWithoutIniFilesPointsAtTheProgramFolder)
{
    gnsIniRead();
    EXPECT_EQ(checkDatabaseLocation(), IniFile::WriteError::None);
    EXPECT_TRUE(atProgramFolder());
}

TEST(MenuEntry, SecondMenuEndsAtOnceWithoutAWindow)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    InstanceLock first;
    ASSERT_EQ(first.acquire(QStringLiteral("VEK")), InstanceLockResult::Acquired);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("VEK_INI_DIR"), runtime.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VEK_MENU_PROGRAM), {QStringLiteral("/2-03")});
    ASSERT_TRUE(second.waitForStarted());
    const bool ended = second.waitForFinished(20000);
    if (!ended) {
        second.kill(); // it went on to the title screen
        second.waitForFinished();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Nothing was read or written: no settings folder appeared.
    EXPECT_FALSE(QFileInfo::exists(runtime.filePath(QStringLiteral("config"))));
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace vek::menu
