#include "admin_warning.h"
#include "dao_status_check.h"
#include "fake_message_seam.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;

namespace {

class DaoStatusCheck : public ::testing::Test {
protected:
    void TearDown() override { prsDaoNameSet({}, {}, {}); }
    FakeMessageSeam fake;
};

} // namespace

TEST_F(DaoStatusCheck, AcceptedStatusReturnsQuietly)
{
    prsDaoStatusCheck(0, kDaoStrict);
    prsDaoStatusCheck(12, kDaoStrict);
    prsDaoStatusCheck(-9, kDaoTolerant);
    prsDaoStatusCheck(-99, kDaoTolerant);
    EXPECT_TRUE(fake.shown.empty());
}

TEST_F(DaoStatusCheck, FatalStatusShowsTheBoxThenEndsTheProcess)
{
    prsDaoNameSet("VEK.dat", "SkSyoku", "Vek950");
    bool endedAfterBox = false;
    try {
        prsDaoStatusCheck(-8, kDaoStrict);
    } catch (const ProcessEnded&) {
        endedAfterBox = fake.shown.size() == 1;
    }
    EXPECT_TRUE(endedAfterBox);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.last().text, u"テーブルSkSyokuは指定したレコードを検索できません。\r\n\r\nErr Status = -8"_qs);
    EXPECT_EQ(fake.last().title, QString("Vek950"));
    EXPECT_EQ(fake.last().icon, MsgIcon::Critical);
}

TEST_F(DaoStatusCheck, WithoutNamesTheBoxHasNoTitle)
{
    EXPECT_THROW(checkOrEnd(-9), ProcessEnded);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.last().text, u"テーブルのＥＯＦレコードを検出しました。\r\n\r\nErr Status = -9"_qs);
    EXPECT_EQ(fake.last().title, QString());
}

TEST(AdminWarning, ExclamationBoxWithTheHelpAddress)
{
    FakeMessageSeam fake;
    QTemporaryDir dir;
    const QString ini = dir.filePath("deploy.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[HELP]\r\nHOST=support.example.jp\r\n");
    f.close();
    const QByteArray old = qgetenv("VEK_DEPLOY_INI");
    qputenv("VEK_DEPLOY_INI", QFile::encodeName(ini));

    gnsAdminWarning(u"ノルヴァメニュー"_qs);

    qputenv("VEK_DEPLOY_INI", old);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.last().title, u"ノルヴァメニュー"_qs);
    EXPECT_EQ(fake.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(fake.last().buttons, MsgButtons::Ok);
    EXPECT_TRUE(fake.last().text.endsWith(u"ご覧ください。\r\nhttp://support.example.jp/web/kersio.html"_qs));
}
