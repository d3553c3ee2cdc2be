#include "menu_settings_fixture.h"
#include "password_change.h"
#include "password_check.h"
#include "password_hash.h"

#include <gtest/gtest.h>

namespace vek::menu {
namespace {

// Hashing is slow on purpose: make the fixtures' hashes once.
const QString& secretHash()
{
    static const QString h = hashPassword(QStringLiteral("secret")).value_or(QString());
    return h;
}
const QString& masterHash()
{
    static const QString h = hashPassword(QStringLiteral("master1")).value_or(QString());
    return h;
}

TEST(PasswordHash, IsSaltedOneWayAndNeverTakenForTheLegacyForm)
{
    const auto a = hashPassword(QStringLiteral("abc123"));
    const auto b = hashPassword(QStringLiteral("abc123"));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->startsWith(QStringLiteral("$y$")));
    EXPECT_NE(*a, *b);
    EXPECT_FALSE(a->contains(QStringLiteral("abc123")));
    EXPECT_FALSE(isLegacyStoredForm(*a));
    EXPECT_TRUE(matchesHash(QStringLiteral("abc123"), *a));
    EXPECT_TRUE(matchesHash(QStringLiteral("abc123"), *b));
    EXPECT_FALSE(matchesHash(QStringLiteral("abc12"), *a));
    EXPECT_FALSE(matchesHash(QStringLiteral("abc123"), QStringLiteral("abc123")));
    EXPECT_FALSE(matchesHash(QString(), QString()));
}

TEST(PasswordHash, LegacyFormIsLettersAndDigitsOnly)
{
    EXPECT_TRUE(isLegacyStoredForm(QStringLiteral("cba321")));
    EXPECT_TRUE(isLegacyStoredForm(QStringLiteral("CBA")));
    EXPECT_FALSE(isLegacyStoredForm(QString()));
    EXPECT_FALSE(isLegacyStoredForm(QStringLiteral("ab c")));
    EXPECT_FALSE(isLegacyStoredForm(QStringLiteral("$y$j9T$abc")));
}

TEST(PasswordAcceptance, FourWaysToAcceptInAnyLetterCase)
{
    struct Case {
        const char* typed;
        QString stored;
        QString master;
        AcceptedBy expected;
    };
    const QString none;
    const Case cases[] = {
        {"", none, none, AcceptedBy::NoPasswordSet},
        {"", none, masterHash(), AcceptedBy::NoPasswordSet},
        {"abc", none, none, AcceptedBy::None},
        {"Master1", none, masterHash(), AcceptedBy::Master},
        {"ABC", QStringLiteral("cba"), none, AcceptedBy::Legacy},
        {"aBc1", QStringLiteral("1cba"), none, AcceptedBy::Legacy},
        {"abc", QStringLiteral("CBA"), none, AcceptedBy::Legacy},
        {"cba", QStringLiteral("cba"), none, AcceptedBy::None},
        {"", QStringLiteral("cba"), none, AcceptedBy::None},
        {"SeCrEt", secretHash(), none, AcceptedBy::Stored},
        {"secre", secretHash(), none, AcceptedBy::None},
        {"", secretHash(), none, AcceptedBy::None},
        {"MASTER1", secretHash(), masterHash(), AcceptedBy::Master},
        {"master1", QStringLiteral("cba"), masterHash(), AcceptedBy::Master},
        // A master setting that is no hash is never accepted.
        {"master1", none, QStringLiteral("master1"), AcceptedBy::None},
        {"a$b", QStringLiteral("a$b"), none, AcceptedBy::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.stored.toStdString());
        EXPECT_EQ(acceptPassword(QString::fromUtf8(c.typed), c.stored, c.master), c.expected);
    }
}

class PasswordFilesTest : public MenuSettingsFixture {
protected:
    static void setMaster(const QString& hash)
    {
        IniFile::write(paths::deployIni(), QStringLiteral("SYSTEM"), QStringLiteral("MASTER"), hash);
    }
    QString passInFile() const
    {
        return IniFile::read(vekIni(), QStringLiteral("SYSTEM"), QStringLiteral("PASS"), QString());
    }
};

TEST_F(PasswordFilesTest, ThirdRejectionInARowLocksOut)
{
    menuSettings().storedPass = secretHash();
    LoginCheck login;
    EXPECT_EQ(login.check(QStringLiteral("x")), LoginCheck::Outcome::Rejected);
    EXPECT_EQ(login.check(QStringLiteral("y")), LoginCheck::Outcome::Rejected);
    login.resetFailures(); // a password change in between
    EXPECT_EQ(login.check(QStringLiteral("x")), LoginCheck::Outcome::Rejected);
    EXPECT_EQ(login.check(QStringLiteral("y")), LoginCheck::Outcome::Rejected);
    EXPECT_EQ(login.check(QStringLiteral("z")), LoginCheck::Outcome::LockedOut);

    const Message m = LoginCheck::lockOutMessage();
    EXPECT_EQ(m.text, QStringLiteral("パスワードが不正です。\r\n使用出来ません。"));
    EXPECT_EQ(m.title, QStringLiteral("エラーメッセージ"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
}

TEST_F(PasswordFilesTest, MasterPasswordComesOnlyFromTheDeploymentFile)
{
    LoginCheck login;
    EXPECT_TRUE(masterPasswordHash().isEmpty());
    EXPECT_EQ(login.check(QStringLiteral("master1")), LoginCheck::Outcome::Rejected);
    setMaster(masterHash());
    EXPECT_EQ(login.check(QStringLiteral("MASTER1")), LoginCheck::Outcome::Accepted);
    EXPECT_TRUE(passInFile().isEmpty()); // the master is never copied into VEK.INI
}

TEST_F(PasswordFilesTest, LegacyLoginReplacesTheStoredValueByItsHash)
{
    menuSettings().storedPass = QStringLiteral("1cba");
    LoginCheck login;
    EXPECT_EQ(login.check(QStringLiteral("ABC1")), LoginCheck::Outcome::Accepted);
    const QString stored = passInFile();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$y$")));
    EXPECT_EQ(menuSettings().storedPass, stored);
    EXPECT_EQ(acceptPassword(QStringLiteral("abc1"), stored, QString()), AcceptedBy::Stored);
    EXPECT_EQ(acceptPassword(QStringLiteral("1cba"), stored, QString()), AcceptedBy::None);
}

TEST_F(PasswordFilesTest, PasswordChangeChecksInOrder)
{
    struct Case {
        const char* current;
        const char* newPass;
        const char* again;
        const char* text; // nullptr: accepted
        MsgIcon icon;
        int focus;
    };
    const Case cases[] = {
        {"", "new1", "new1", "現在のパスワードは省略できません。", MsgIcon::Exclamation, 0},
        {"wrong", "new1", "new1", "現在のパスワードが不正です。\r\n変更出来ません。", MsgIcon::Critical, 0},
        {"SECRET", "", "new1", "新しいパスワードは省略できません。", MsgIcon::Exclamation, 1},
        {"secret", "new1", "", "パスワード（再度入力）は省略できません。", MsgIcon::Exclamation, 2},
        {"secret", "New1", "new1", "パスワード（再度入力）が不正です。\r\n変更出来ません。", MsgIcon::Critical, 1},
        {"secret", "New1", "New1", nullptr, MsgIcon::None, 0},
        {"master1", "a", "a", nullptr, MsgIcon::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + "/" + c.newPass + "/" + c.again);
        const auto r = checkPasswordChange(QString::fromUtf8(c.current), QString::fromUtf8(c.newPass),
                                           QString::fromUtf8(c.again), secretHash(), masterHash());
        if (!c.text) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r->message.title, QStringLiteral("エラーメッセージ"));
        EXPECT_EQ(r->message.icon, c.icon);
        EXPECT_EQ(r->focusBox, c.focus);
    }
    // With no password set only the master password lets a first one be set.
    EXPECT_TRUE(checkPasswordChange(QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("a"), QString(), QString())
                    .has_value());
    EXPECT_FALSE(checkPasswordChange(QStringLiteral("master1"), QStringLiteral("a"), QStringLiteral("a"), QString(),
                                     masterHash())
                     .has_value());
}

TEST_F(PasswordFilesTest, NewPasswordIsStoredAsAHashAndUsedAtOnce)
{
    EXPECT_FALSE(storeNewPassword(QStringLiteral("NewPass1")).has_value());
    const QString stored = passInFile();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$y$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("ewpass"), Qt::CaseInsensitive));
    EXPECT_EQ(menuSettings().storedPass, stored);
    LoginCheck login;
    EXPECT_EQ(login.check(QStringLiteral("nEWpASS1")), LoginCheck::Outcome::Accepted);
}

TEST_F(PasswordFilesTest, FailedStoreIsReportedAndChangesNothing)
{
    menuSettings().storedPass = secretHash();
    // The settings folder cannot be made: a file stands in its place.
    const QString blocker = root.filePath(QStringLiteral("file"));
    IniFile::write(blocker, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    qputenv("VEK_INI_DIR", (blocker + QStringLiteral("/config")).toUtf8());
    const auto message = storeNewPassword(QStringLiteral("new1"));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->icon, MsgIcon::Critical);
    EXPECT_EQ(menuSettings().storedPass, secretHash());
}

} // namespace
} // namespace vek::menu
