#include "data_change_logic.h"
#include "menu_settings_fixture.h"
#include "title_logo.h"

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

TEST(DataChangeRules, ChosenPathGivesItsFolder)
{
    struct Case {
        const char* chosen;
        const char* folder;
    };
    const Case cases[] = {
        {"/srv/DATA/VEK.DAT", "/srv/DATA/"},
        {"/srv/DATA/VEKENV.DAT", "/srv/DATA/"},
        {"  /srv/DATA/vek.dat  ", "/srv/DATA/"},
        {"/srv/DATA", "/srv/DATA/"},
        {"/srv/DATA/", "/srv/DATA/"},
        {"VEK.DAT", "VEK.DAT/"}, // no folder before the name: left as it is
        // A folder whose name holds ".dat" is the file's folder, not its parent.
        {"/srv/x.dat.d/VEK.DAT", "/srv/x.dat.d/"},
        {"/srv/set.DAT/VEKENV.DAT", "/srv/set.DAT/"},
        {"/srv/DATA/VEK.MDB", "/srv/DATA/VEK.MDB/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderFromChosenPath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.folder)) << c.chosen;
    }
}

TEST(TitleLogo, SlidesDownInNineteenStepsAndRestsAtItsPlace)
{
    int top = kLogoStartTop;
    int moves = 0;
    while (stepLogo(top)) {
        ++moves;
        ASSERT_LT(moves, 100);
    }
    EXPECT_EQ(moves, 19);
    EXPECT_EQ(top, kLogoRestTop);
}

class DataChangeTest : public MenuSettingsFixture {
protected:
    QString vek(const char* section, const char* key) const { return readKey(vekIni(), section, key); }
};

TEST_F(DataChangeTest, FolderMustHoldBothDatabaseFiles)
{
    struct Case {
        QStringList files;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {{}, "入力されたパスに｢VEK.DAT｣が見つかりません。"},
        {{QStringLiteral("VEK.DAT")}, "入力されたパスに｢VEKENV.DAT｣が見つかりません。"},
        {{QStringLiteral("VEKENV.DAT")}, "入力されたパスに｢VEK.DAT｣が見つかりません。"},
        {{QStringLiteral("vek.dat"), QStringLiteral("VekEnv.Dat")}, nullptr},
    };
    for (const Case& c : cases) {
        const auto m = missingDatabaseMessage(dataFolder(c.files));
        if (!c.message) {
            EXPECT_FALSE(m.has_value());
            continue;
        }
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text, QString::fromUtf8(c.message));
        EXPECT_EQ(m->title, QStringLiteral("データの切替え"));
        EXPECT_EQ(m->icon, MsgIcon::Exclamation);
    }
}

TEST_F(DataChangeTest, SwitchOnAFirstStartHoldsTheFixedNamesSoTheLocationCheckKeepsIt)
{
    gnsIniRead(); // no INI files: empty names
    const QString folder = dataFolder({QStringLiteral("VEK.DAT"), QStringLiteral("VEKENV.DAT")});
    ASSERT_FALSE(applyDataChange(folder, true).has_value());

    const MenuSettings& s = menuSettings();
    EXPECT_EQ(s.dbFolder, folder);
    EXPECT_EQ(s.envFolder, folder);
    EXPECT_TRUE(databaseFileFound(s.dbFolder, s.dbName));
    EXPECT_TRUE(databaseFileFound(s.envFolder, s.envName));
    EXPECT_EQ(vek("DB", "PATH"), folder);
    EXPECT_EQ(vek("DB", "NAME"), u"VEK.DAT");
    EXPECT_EQ(vek("DB", "DISP"), u"1");
    EXPECT_EQ(dataPathLineAfterChange(), folder + QStringLiteral("VEK.DAT"));
}

TEST_F(DataChangeTest, DisplayOnlyChangeLeavesTheDataSet)
{
    menuSettings().dbFolder = QStringLiteral("/old/");
    menuSettings().dbName = QStringLiteral("VEK.DAT");
    menuSettings().showDataPath = true;
    ASSERT_FALSE(applyDataChange(QString(), false).has_value());
    EXPECT_EQ(vek("DB", "DISP"), u"0");
    EXPECT_EQ(vek("DB", "PATH"), u"<none>");
    EXPECT_EQ(menuSettings().dbFolder, u"/old/");
    EXPECT_FALSE(menuSettings().showDataPath);
    EXPECT_TRUE(dataPathLineAfterChange().isEmpty());
}

TEST_F(DataChangeTest, FolderNameWithALineBreakIsRefusedAndReported)
{
    const QString folder = dataFolder({QStringLiteral("VEK.DAT"), QStringLiteral("VEKENV.DAT")});
    const QString odd = root.filePath(QStringLiteral("a\n[SYSTEM]\nPASS=")) + u'/';
    ASSERT_TRUE(QDir().rename(folder, odd));
    ASSERT_FALSE(missingDatabaseMessage(odd).has_value());

    const auto m = applyDataChange(odd, true);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->title, QStringLiteral("データの切替え"));
    EXPECT_EQ(m->icon, MsgIcon::Critical);
    EXPECT_FALSE(QFile::exists(vekIni()));
    EXPECT_FALSE(menuSettings().showDataPath);
    EXPECT_EQ(menuSettings().dbFolder, u"/");
}

} // namespace
} // namespace vek::menu
