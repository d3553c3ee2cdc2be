#include "menu_settings_fixture.h"

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

using MenuSettingsTest = MenuSettingsFixture;

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(MenuSettingsTest, FirstStartWithoutIniFilesTakesDefaultsAndWritesNothing)
{
    gnsIniRead();
    const MenuSettings& s = menuSettings();
    EXPECT_EQ(s.version, u"3.00");
    EXPECT_TRUE(s.storedPass.isEmpty());
    EXPECT_FALSE(s.developer);
    EXPECT_FALSE(s.showDataPath);
    EXPECT_EQ(s.dbFolder, u"/");
    EXPECT_TRUE(s.dbName.isEmpty());
    EXPECT_EQ(s.envFolder, u"/");
    EXPECT_TRUE(s.envName.isEmpty());
    EXPECT_FALSE(QFile::exists(vekIni()));
    EXPECT_FALSE(databaseFileFound(s.dbFolder, s.dbName));
}

TEST_F(MenuSettingsTest, InstalledVersionWinsAndIsWrittenBackOnlyWhenItDiffers)
{
    struct Case {
        const char* inVekIni;     // nullptr: key missing
        const char* inVersionIni; // nullptr: no Version.INI
        const char* shown;
        bool written;
    };
    const Case cases[] = {
        {"3.00", "3.10", "3.10", true},   {"3.10", "3.10", "3.10", false}, {nullptr, "3.10", "3.10", true},
        {"3.20", nullptr, "3.20", false}, {"3.00", "", "3.00", false}, // empty key: VEK.INI's value
        {nullptr, "3.00", "3.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inVekIni ? c.inVekIni : "-") + " / " + (c.inVersionIni ? c.inVersionIni : "-"));
        QDir(settingsDir).removeRecursively();
        QFile::remove(programDir + QStringLiteral("/version.ini"));
        if (c.inVekIni) {
            setVek(QStringLiteral("SYSTEM"), QStringLiteral("Version"), QString::fromUtf8(c.inVekIni));
        }
        if (c.inVersionIni) {
            // Found without regard to the letter case of its name.
            IniFile::write(programDir + QStringLiteral("/version.ini"), QStringLiteral("SYSTEM"),
                           QStringLiteral("Version"), QString::fromUtf8(c.inVersionIni));
        }
        const QByteArray before = contents(vekIni());
        gnsIniRead();
        EXPECT_EQ(menuSettings().version, QString::fromUtf8(c.shown));
        if (c.written) {
            EXPECT_EQ(IniFile::read(vekIni(), QStringLiteral("system"), QStringLiteral("version")),
                      QString::fromUtf8(c.shown));
        } else {
            EXPECT_EQ(contents(vekIni()), before);
        }
    }
}

TEST_F(MenuSettingsTest, SwitchesAndFoldersFollowTheirExactRules)
{
    struct Case {
        const char* key;
        const char* value;
        bool developer;
        bool showPath;
    };
    const Case cases[] = {
        {"Kaihatu", "YES", true, false}, {"Kaihatu", "yEs", true, false}, {"Kaihatu", "  yes", true, false},
        {"Kaihatu", "Y", false, false},  {"Kaihatu", "1", false, false},  {"Kaihatu", "No", false, false},
        {"DISP", "1", false, true},      {"DISP", "01", false, false},    {"DISP", "true", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        QDir(settingsDir).removeRecursively();
        setVek(QStringLiteral("DB"), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        gnsIniRead();
        EXPECT_EQ(menuSettings().developer, c.developer);
        EXPECT_EQ(menuSettings().showDataPath, c.showPath);
    }

    QDir(settingsDir).removeRecursively();
    setVek(QStringLiteral("db"), QStringLiteral("path"), QStringLiteral("/srv/data"));
    setVek(QStringLiteral("SYSTEM"), QStringLiteral("PASS"), QStringLiteral("  cba"));
    IniFile::write(envIni(), QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("/srv/env/"));
    IniFile::write(envIni(), QStringLiteral("DB"), QStringLiteral("Name"), QStringLiteral("VEKENV.DAT"));
    gnsIniRead();
    EXPECT_EQ(menuSettings().dbFolder, u"/srv/data/");
    EXPECT_EQ(menuSettings().envFolder, u"/srv/env/");
    EXPECT_EQ(menuSettings().envName, u"VEKENV.DAT");
    EXPECT_EQ(menuSettings().storedPass, u"cba");
}

TEST_F(MenuSettingsTest, DatabaseWritePointsBothFilesAtOneFolder)
{
    struct Case {
        IniDbWriteMode mode;
        bool developer;
        const char* folder;
        const char* expectedPath; // nullptr: nothing written
    };
    const Case cases[] = {
        {IniDbWriteMode::AtStart, false, "", "<bin>/"},
        {IniDbWriteMode::AtStart, true, "", nullptr},
        {IniDbWriteMode::UserSwitch, true, "/srv/data", "/srv/data/"},
        {IniDbWriteMode::UserSwitch, false, "/srv/data/", "/srv/data/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        QDir(settingsDir).removeRecursively();
        menuSettings().developer = c.developer;
        EXPECT_EQ(gnsIniDbWrite(QString::fromUtf8(c.folder), c.mode), IniFile::WriteError::None);
        if (!c.expectedPath) {
            EXPECT_FALSE(QFile::exists(vekIni()));
            EXPECT_FALSE(QFile::exists(envIni()));
            continue;
        }
        const QString path = QString::fromUtf8(c.expectedPath).replace(QStringLiteral("<bin>"), programDir);
        EXPECT_EQ(IniFile::read(vekIni(), QStringLiteral("DB"), QStringLiteral("PATH")), path);
        EXPECT_EQ(IniFile::read(vekIni(), QStringLiteral("DB"), QStringLiteral("NAME")), u"VEK.DAT");
        EXPECT_EQ(IniFile::read(envIni(), QStringLiteral("DB"), QStringLiteral("PATH")), path);
        EXPECT_EQ(IniFile::read(envIni(), QStringLiteral("DB"), QStringLiteral("NAME")), u"VEKENV.DAT");
    }
    // The memory is left to the caller.
    EXPECT_EQ(menuSettings().dbFolder, u"/");
}

TEST_F(MenuSettingsTest, DatabaseWriteFailuresAreReportedAndLeaveTheOldEntries)
{
    setVek(QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("/old/"));
    setVek(QStringLiteral("DB"), QStringLiteral("Name"), QStringLiteral("VEK.DAT"));
    const QByteArray before = contents(vekIni());

    EXPECT_EQ(gnsIniDbWrite(QStringLiteral("/srv/a\nName=x"), IniDbWriteMode::UserSwitch),
              IniFile::WriteError::BadValue);
    EXPECT_EQ(contents(vekIni()), before);
    EXPECT_FALSE(QFile::exists(envIni()));

    // VEKENV.INI cannot be replaced: VEK.INI must not be left naming the new folder.
    QDir().mkpath(envIni());
    EXPECT_EQ(gnsIniDbWrite(QStringLiteral("/srv/new"), IniDbWriteMode::UserSwitch), IniFile::WriteError::CannotWrite);
    EXPECT_EQ(IniFile::read(vekIni(), QStringLiteral("DB"), QStringLiteral("PATH")), u"/old/");
    EXPECT_EQ(IniFile::read(vekIni(), QStringLiteral("DB"), QStringLiteral("NAME")), u"VEK.DAT");
    EXPECT_FALSE(iniWriteErrorText(IniFile::WriteError::CannotWrite).isEmpty());
    EXPECT_FALSE(iniWriteErrorText(IniFile::WriteError::BadValue).isEmpty());
}

TEST_F(MenuSettingsTest, DatabaseFileIsFoundWithoutRegardToCase)
{
    QFile f(programDir + QStringLiteral("/vek.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QDir().mkpath(programDir + QStringLiteral("/VEKENV.DAT")); // a folder is no database file
    EXPECT_TRUE(databaseFileFound(programDir + u'/', QStringLiteral("VEK.DAT")));
    EXPECT_FALSE(databaseFileFound(programDir + u'/', QStringLiteral("VEKENV.DAT")));
    EXPECT_FALSE(databaseFileFound(programDir + u'/', QString()));
}

} // namespace
} // namespace vek::menu
