// The warning that the program needs the administrator, with the help address.

#include "admin_warning.h"
#include "fake_message_seam.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;

// Writes a deploy.ini with a help host into a temporary folder and points VEK_DEPLOY_INI at it. It
// then shows the admin warning through the fake seam and checks for one exclamation box with an OK
// button, the given title, and the host's page at the end of its text.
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

    // The old value goes back before the assertions, since a failed ASSERT returns at once and
    // would leave the variable pointing at the deleted folder.
    qputenv("VEK_DEPLOY_INI", old);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.last().title, u"ノルヴァメニュー"_qs);
    EXPECT_EQ(fake.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(fake.last().buttons, MsgButtons::Ok);
    EXPECT_TRUE(fake.last().text.endsWith(u"ご覧ください。\r\nhttp://support.example.jp/web/kersio.html"_qs));
}
