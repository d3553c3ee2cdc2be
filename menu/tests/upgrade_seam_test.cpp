// The upgrade as the menu runs it: database folders from the INI files, every
// question and message through the message seam.

#include "db_access.h"
#include "db_create.h"
#include "db_upgrade.h"
#include "fake_message_seam.h"
#include "ini_file.h"
#include "table_schema.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

class UpgradeThroughSeam : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        savedIniDir_ = qgetenv("VEK_INI_DIR");
        qputenv("VEK_INI_DIR", QFile::encodeName(dir_.filePath("ini")));
        QDir(dir_.path()).mkpath("ini");
        QDir(dir_.path()).mkpath("data");
    }
    void TearDown() override { qputenv("VEK_INI_DIR", savedIniDir_); }

    QString data() const { return dir_.filePath("data"); }

    void pointIniAt(const QString& folder)
    {
        for (const char* ini : {"VEK.INI", "VEKENV.INI"}) {
            const QString path = dir_.filePath(QStringLiteral("ini/") + QLatin1String(ini));
            ASSERT_EQ(IniFile::write(path, "DB", "Path", QStringLiteral("  ") + folder + QStringLiteral("  ")),
                      IniFile::WriteError::None);
            ASSERT_EQ(IniFile::write(path, "DB", "Name", QString::fromLatin1(ini).replace(".INI", ".DAT")),
                      IniFile::WriteError::None);
        }
    }

    void makeOldestFiles(const QString& mainName)
    {
        ASSERT_EQ(db::createDatabaseFile(data() + u'/' + mainName,
                                         TableSchema::builtIn(TableSchema::kMainFile).layout(0), {}),
                  QString());
        ASSERT_EQ(db::createDatabaseFile(data() + "/VEKENV.DAT",
                                         TableSchema::builtIn(TableSchema::kEnvironmentFile).layout(0), {}),
                  QString());
    }

    static int count(const std::vector<Message>& shown, MsgIcon icon)
    {
        return int(std::count_if(shown.begin(), shown.end(), [icon](const Message& m) { return m.icon == icon; }));
    }

    QTemporaryDir dir_;
    QByteArray savedIniDir_;
};

TEST_F(UpgradeThroughSeam, UpgradesTheFilesTheIniFilesName)
{
    // Names are found without regard to case; the folder has no trailing "/".
    makeOldestFiles("vek.dat");
    pointIniAt(data());

    ui::FakeMessageSeam seam;
    gnsVerUp();
    EXPECT_EQ(count(seam.shown, MsgIcon::Question), 11);
    ASSERT_EQ(seam.shown.size(), 12u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Information);
    EXPECT_EQ(seam.last().text, QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ の ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ が終了しました。"));

    seam.shown.clear();
    gnsVerUp();
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_FALSE(QFile::exists(data() + "/VEK.DAT")); // the file kept its own name
}

TEST_F(UpgradeThroughSeam, WaitsWhileAProgramHasTheMainDatabaseOpen)
{
    makeOldestFiles("VEK.DAT");
    pointIniAt(data());
    clsDbAccess program;
    program.setDBIniNameString("VEK.INI");
    ASSERT_EQ(program.DAO_DBOpen(), 0);

    // One message; the check runs at the next start.
    ui::FakeMessageSeam seam;
    gnsVerUp();
    EXPECT_EQ(seam.texts(),
              QStringList{QStringLiteral("データベースは他のプログラムで使用中です。\r\n\r\n"
                                         "バージョンアップの確認は次回の起動時に行います。")});

    program.DAO_DBClose();
    seam.shown.clear();
    gnsVerUp();
    EXPECT_EQ(count(seam.shown, MsgIcon::Question), 11);
    EXPECT_EQ(count(seam.shown, MsgIcon::Critical), 0);
}

TEST_F(UpgradeThroughSeam, MissingFilesAreReportedAndNothingIsCreated)
{
    pointIniAt(data());

    ui::FakeMessageSeam seam;
    gnsVerUp();
    // Each missing file once; no question, no end message.
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(count(seam.shown, MsgIcon::Critical), 2);
    EXPECT_EQ(seam.shown.front().text,
              QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽが存在しません。\r\n( ") + data() + QStringLiteral("/VEK.DAT )"));
    EXPECT_EQ(seam.shown.front().title, QStringLiteral("ノルヴァメニュー"));
    EXPECT_TRUE(QDir(data()).isEmpty());
}

} // namespace
} // namespace vek::menu
