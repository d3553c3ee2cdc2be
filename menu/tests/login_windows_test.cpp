#include "data_change_window.h"
#include "menu_settings_fixture.h"
#include "password_change_window.h"
#include "password_hash.h"
#include "title_window.h"

#include "fake_message_seam.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace vek::menu {
namespace {

using ui::FakeMessageSeam;
using ui::ProcessEnded;

// Runs an action on the next modal window once it is shown (exec() blocks the test).
void onNextModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start();
}

class LoginWindowsTest : public MenuSettingsFixture {
protected:
    QString vekKey(const char* section, const char* key) const { return readKey(vekIni(), section, key); }
    QString envKey(const char* key) const { return readKey(envIni(), "DB", key); }
    void setStoredPass(const QString& value)
    {
        setVek(QStringLiteral("SYSTEM"), QStringLiteral("PASS"), value);
        gnsIniRead();
    }
    static void login(frmTitle& title, const QString& typed)
    {
        title.txtPass->setText(typed);
        QTest::keyClick(title.txtPass, Qt::Key_Return);
    }

    FakeMessageSeam seam;
};

TEST_F(LoginWindowsTest, FirstStartWithoutIniFilesAcceptsAnEmptyPassword)
{
    gnsIniRead();
    frmTitle title;
    title.setStartDataPathLine();
    title.show();
    EXPECT_EQ(title.windowTitle(), QStringLiteral("ノルヴァ「ケルシオ Plus」"));
    EXPECT_EQ(title.lblVer->text(), QStringLiteral("Ver 3.00"));
    EXPECT_FALSE(title.lblErr->isVisible());
    EXPECT_TRUE(title.lblDispPath->text().isEmpty());
    EXPECT_EQ(QColor::fromRgba(menuSettings().titleColor), title.palette().color(QPalette::Window));

    QTest::keyClick(title.txtPass, Qt::Key_F12);
    EXPECT_EQ(title.loginState(), kLoginAccepted);
    EXPECT_FALSE(title.isVisible());
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(LoginWindowsTest, DataPathLineFollowsTheDeveloperSwitchAndTheDisplayFlag)
{
    struct Case {
        bool developer;
        bool showPath;
        bool shown;
        QColor color; // invalid: the button-face colour
    };
    const Case cases[] = {
        {false, false, false, {}},
        {false, true, true, {}},
        {true, false, true, QColor(0x00, 0xFF, 0xFF)},
        {true, true, true, QColor(0x00, 0xFF, 0xFF)},
    };
    for (const Case& c : cases) {
        menuSettings().developer = c.developer;
        menuSettings().showDataPath = c.showPath;
        menuSettings().dbFolder = QStringLiteral("/srv/data/");
        menuSettings().dbName = QStringLiteral("VEK.DAT");
        frmTitle title;
        title.setStartDataPathLine();
        EXPECT_EQ(title.lblDispPath->text(), c.shown ? QStringLiteral("/srv/data/VEK.DAT") : QString());
        if (c.shown) {
            const QColor expected = c.color.isValid() ? c.color : title.palette().color(QPalette::Button);
            EXPECT_EQ(title.lblDispPath->palette().color(QPalette::WindowText), expected);
        }
    }
}

TEST_F(LoginWindowsTest, ClosingTheTitleScreenIsNoLogin)
{
    gnsIniRead();
    frmTitle title;
    title.show();
    title.close();
    EXPECT_EQ(title.loginState(), kTitleClosed);
}

TEST_F(LoginWindowsTest, ThreeWrongPasswordsEndTheProgramWithTheLockOutMessage)
{
    setStoredPass(hashPassword(QStringLiteral("secret")).value());
    frmTitle title;
    title.show();
    login(title, QStringLiteral("wrong"));
    EXPECT_TRUE(title.lblErr->isVisible());
    EXPECT_EQ(title.txtPass->text(), u"wrong"); // the box keeps its text
    login(title, QStringLiteral("wrong2"));
    EXPECT_EQ(title.loginState(), kLoginWaiting);
    EXPECT_TRUE(seam.shown.empty());

    title.txtPass->setText(QStringLiteral("wrong3"));
    try {
        title.cmdKAKUNIN->click();
        FAIL() << "the program went on after the third rejection";
    } catch (const ProcessEnded&) {
    }
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("パスワードが不正です。\r\n使用出来ません。"));
    EXPECT_EQ(seam.last().title, QStringLiteral("エラーメッセージ"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_EQ(title.loginState(), kLoginWaiting);
}

TEST_F(LoginWindowsTest, AfterAWrongPasswordTypingReplacesTheKeptText)
{
    setStoredPass(hashPassword(QStringLiteral("secret")).value());
    frmTitle title;
    ASSERT_TRUE(vek::testing::showActive(&title));
    // Once by Enter in the box, once by a click on the button (which takes the focus).
    const std::function<void()> tries[] = {
        [&] { QTest::keyClick(title.txtPass, Qt::Key_Return); },
        [&] { QTest::mouseClick(title.cmdKAKUNIN, Qt::LeftButton); },
    };
    for (const auto& check : tries) {
        title.txtPass->setFocus();
        title.txtPass->clear();
        QTest::keyClicks(title.txtPass, QStringLiteral("wrong"));
        check();
        EXPECT_TRUE(title.lblErr->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), title.txtPass);
        EXPECT_EQ(title.txtPass->text(), u"wrong");
        EXPECT_EQ(title.txtPass->selectedText(), u"wrong");
    }
    QTest::keyClicks(title.txtPass, QStringLiteral("secret"));
    EXPECT_EQ(title.txtPass->text(), u"secret");
    QTest::keyClick(title.txtPass, Qt::Key_Return);
    EXPECT_EQ(title.loginState(), kLoginAccepted);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(LoginWindowsTest, OpeningThePasswordChangeResetsTheRejections)
{
    setStoredPass(hashPassword(QStringLiteral("secret")).value());
    frmTitle title;
    title.show();
    login(title, QStringLiteral("a"));
    login(title, QStringLiteral("b"));
    onNextModal([](QWidget* modal) {
        auto* change = qobject_cast<frmPassChg*>(modal);
        ASSERT_NE(change, nullptr);
        QTest::keyClick(change->txtPass[0], Qt::Key_F10); // cancel
    });
    QTest::keyClick(title.txtPass, Qt::Key_F5);
    EXPECT_EQ(title.failureCount(), 0);
    EXPECT_TRUE(title.txtPass->text().isEmpty());
    EXPECT_FALSE(title.lblErr->isVisible());
    login(title, QStringLiteral("c"));
    login(title, QStringLiteral("d"));
    EXPECT_TRUE(seam.shown.empty());
    login(title, QStringLiteral("SeCreT"));
    EXPECT_EQ(title.loginState(), kLoginAccepted);
}

TEST_F(LoginWindowsTest, PasswordSetInTheChangeWindowIsStoredAsAHashAndAcceptedInAnyCase)
{
    setStoredPass(QStringLiteral("terces")); // legacy form of "secret"
    frmTitle title;
    title.show();
    onNextModal([this](QWidget* modal) {
        auto* change = qobject_cast<frmPassChg*>(modal);
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->windowTitle(), QStringLiteral("ケルシオ Plus　パスワード変更画面"));
        QTest::keyClicks(change->txtPass[0], QStringLiteral("SECRET"));
        QTest::keyClicks(change->txtPass[1], QStringLiteral("NewPw1"));
        QTest::keyClicks(change->txtPass[2], QStringLiteral("newpw1"));
        QTest::keyClick(change->txtPass[2], Qt::Key_F12); // the boxes differ in case: refused
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.last().text, QStringLiteral("パスワード（再度入力）が不正です。\r\n変更出来ません。"));
        EXPECT_TRUE(change->isVisible());
        EXPECT_EQ(vekKey("SYSTEM", "PASS"), u"terces");

        change->txtPass[2]->clear();
        QTest::keyClicks(change->txtPass[2], QStringLiteral("NewPw1"));
        QTest::keyClick(change->txtPass[2], Qt::Key_F12);
        EXPECT_FALSE(change->isVisible());
    });
    title.cmdPassChg->click();

    const QString stored = vekKey("SYSTEM", "PASS");
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$y$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("newpw1"), Qt::CaseInsensitive));
    login(title, QStringLiteral("secret")); // the old one is gone at once
    EXPECT_TRUE(title.lblErr->isVisible());
    login(title, QStringLiteral("nEWpW1"));
    EXPECT_EQ(title.loginState(), kLoginAccepted);
    EXPECT_EQ(seam.shown.size(), 1u);
}

TEST_F(LoginWindowsTest, PasswordBoxesTakeOnlyLettersDigitsAndEditingKeys)
{
    gnsIniRead();
    frmPassChg change;
    change.show();
    QTest::keyClicks(change.txtPass[1], QStringLiteral("ab!1 -c"));
    QTest::keyClick(change.txtPass[1], Qt::Key_Return);
    QTest::keyClick(change.txtPass[1], Qt::Key_Home); // discarded: Backspace still works at the end
    QTest::keyClick(change.txtPass[1], Qt::Key_Backspace);
    EXPECT_EQ(change.txtPass[1]->text(), u"ab1");
    EXPECT_TRUE(change.isVisible());
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(change.txtPass[1]->maxLength(), 16);
}

TEST_F(LoginWindowsTest, AltShowsTheToolMenuAndOtherKeysHideIt)
{
    gnsIniRead();
    frmTitle title;
    title.show();
    const int height = title.height();
    QTest::keyClick(title.txtPass, Qt::Key_Alt);
    EXPECT_TRUE(title.toolMenuShown());
    EXPECT_EQ(title.height(), height + 20);
    {
        // Readable on the title's dark background: the bar has a face of its own,
        // and its caption stands out from it.
        const QImage bar = title.menuBar()->grab().toImage();
        const QColor face = bar.pixelColor(bar.width() - 2, bar.height() / 2);
        EXPECT_NE(face.rgb(), QColor::fromRgba(menuSettings().titleColor).rgb());
        int contrast = 0;
        for (int y = 0; y < bar.height(); ++y) {
            for (int x = 0; x < bar.width() / 2; ++x) {
                contrast = std::max(contrast, std::abs(bar.pixelColor(x, y).lightness() - face.lightness()));
            }
        }
        EXPECT_GT(contrast, 120);
    }
    QTest::keyClick(title.txtPass, Qt::Key_Escape);
    EXPECT_FALSE(title.toolMenuShown());
    EXPECT_EQ(title.height(), height);
    QTest::keyClick(title.txtPass, Qt::Key_Alt);
    QTest::keyClick(title.txtPass, Qt::Key_X);
    EXPECT_FALSE(title.toolMenuShown());
    EXPECT_EQ(title.txtPass->text(), u"x");
}

TEST_F(LoginWindowsTest, LogoSlidesOnlyWithShiftAndCtrl)
{
    gnsIniRead();
    frmTitle title;
    title.show();
    const QPoint rest = title.Image1->pos();
    QTest::mouseClick(title.Image1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(title.Timer1->isActive());
    EXPECT_EQ(title.Image1->pos(), rest);
    QTest::mouseClick(title.Image1, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(title.Timer1->isActive());
    EXPECT_EQ(title.Timer1->interval(), 500);
    EXPECT_EQ(title.Image1->y(), 3000 / 15);
    for (int tick = 0; tick < 25 && title.Timer1->isActive(); ++tick) {
        QMetaObject::invokeMethod(title.Timer1, "timeout", Qt::DirectConnection);
    }
    EXPECT_FALSE(title.Timer1->isActive());
    EXPECT_EQ(title.Image1->pos(), rest);
}

TEST_F(LoginWindowsTest, F10EndsTheProgram)
{
    gnsIniRead();
    frmTitle title;
    title.show();
    EXPECT_THROW(title.cmdEND->click(), ProcessEnded);
}

TEST_F(LoginWindowsTest, DataSwitchWritesBothIniFilesAndShowsThePath)
{
    gnsIniRead(); // first start: no INI files
    const QString folder = dataFolder({QStringLiteral("VEK.DAT"), QStringLiteral("vekenv.dat")});
    frmTitle title;
    title.setStartDataPathLine();
    title.show();
    onNextModal([&](QWidget* modal) {
        auto* change = qobject_cast<frmDataChange*>(modal);
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->windowTitle(), QStringLiteral("データの切替え"));
        EXPECT_FALSE(change->cmdOpenVirtualStore->isVisible());
        change->setOpenFileDialog([&](QWidget*, const QString& title, const QString& filter, const QString&) {
            EXPECT_EQ(title, QStringLiteral("ケルシオPLUSデータを開く"));
            EXPECT_EQ(filter, QStringLiteral("ｹﾙｼｵPlus ﾃﾞｰﾀ ﾌｧｲﾙ (*.DAT)"));
            return folder + QStringLiteral("vekenv.dat");
        });
        change->cmdOpenFileName->click();
        change->chkDispPath->setChecked(true);
        change->cmdOK->click();
    });
    title.mnu_CHANGE->trigger();

    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(vekKey("DB", "PATH"), folder);
    EXPECT_EQ(vekKey("DB", "NAME"), u"VEK.DAT");
    EXPECT_EQ(vekKey("DB", "DISP"), u"1");
    EXPECT_EQ(envKey("PATH"), folder);
    EXPECT_EQ(envKey("NAME"), u"VEKENV.DAT");
    EXPECT_EQ(title.lblDispPath->text(), folder + QStringLiteral("VEK.DAT"));
    // The location check after the login finds what the switch named.
    EXPECT_TRUE(databaseFileFound(menuSettings().dbFolder, menuSettings().dbName));
    EXPECT_TRUE(databaseFileFound(menuSettings().envFolder, menuSettings().envName));
}

TEST_F(LoginWindowsTest, DataSwitchRefusesAFolderMissingADatabaseFile)
{
    struct Case {
        QStringList files;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("VEK.DAT")}, "入力されたパスに｢VEKENV.DAT｣が見つかりません。"},
        {{QStringLiteral("VEKENV.DAT")}, "入力されたパスに｢VEK.DAT｣が見つかりません。"},
    };
    gnsIniRead();
    for (const Case& c : cases) {
        seam.shown.clear();
        const QString folder = dataFolder(c.files);
        frmDataChange change;
        change.show();
        change.setOpenFileDialog(
            [&](QWidget*, const QString&, const QString&, const QString&) { return folder + c.files.constFirst(); });
        change.cmdOpenFileName->click();
        change.cmdOK->click();
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(seam.last().title, QStringLiteral("データの切替え"));
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(change.isVisible());
        EXPECT_FALSE(QFile::exists(vekIni()));
        EXPECT_FALSE(QFile::exists(envIni()));
    }
}

TEST_F(LoginWindowsTest, EmptyPathChangesOnlyTheDisplayFlagAfterTheQuestion)
{
    gnsIniRead();
    frmDataChange change;
    change.show();
    change.chkDispPath->setChecked(true);
    seam.answers = {MsgAnswer::No};
    change.cmdOK->click();
    EXPECT_TRUE(change.isVisible());
    EXPECT_FALSE(QFile::exists(vekIni()));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Question);
    EXPECT_EQ(seam.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(seam.last().text,
              QStringLiteral("｢今回切替えるデータ｣のパス(アドレス)が入力されていません。\r\n\r\n"
                             "｢データのパスをタイトル画面に表示する｡｣ 区分だけ、設定を変更しますか？"));

    QString line = QStringLiteral("<unchanged>");
    QObject::connect(&change, &frmDataChange::dataPathLineChanged, [&](const QString& text) { line = text; });
    seam.answers = {MsgAnswer::Yes};
    change.cmdOK->click();
    EXPECT_FALSE(change.isVisible());
    EXPECT_EQ(vekKey("DB", "DISP"), u"1");
    EXPECT_EQ(vekKey("DB", "PATH"), u"<none>");
    EXPECT_EQ(line, u"/");
}

TEST_F(LoginWindowsTest, AltClickOnTheLabelLetsAPathBeTyped)
{
    gnsIniRead();
    frmDataChange change;
    change.show();
    EXPECT_TRUE(change.txtNewDatPath->isReadOnly());
    QTest::mouseClick(change.lblNewDatPath, Qt::LeftButton, Qt::AltModifier);
    EXPECT_FALSE(change.txtNewDatPath->isReadOnly());
    EXPECT_EQ(change.txtNewDatPath->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    QTest::mouseClick(change.lblNewDatPath, Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(change.txtNewDatPath->isReadOnly());
}

} // namespace
} // namespace vek::menu
