/*
 * Checks daoStatusMessage, which turns a status, a tolerance and DaoNames into an optional box.
 * Accepted statuses give no value. Any other gives a critical OK box whose text is a reason, a
 * blank line and "Err Status = n", with the names' title as its title. Strict accepts every status
 * of 0 or more. PastEnd also accepts exactly the negative statuses isWalkEnd counts as the end of
 * a walk. Codes without their own text share one unexpected-code text, and prsDaoNameSet keeps
 * names for the process through daoNames.
 */
#include "dao_status_message.h"

#include "record_walk.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

const DaoNames kVek950{"VEK.dat", "SkSyoku", "Vek950"};
const DaoNames kVek930{"VEK.DAT", "SKKANRI", "VEK930"};
// Empty names leave the database or table name out of the text and the title empty.
const DaoNames kNone{};

QString expectedText(const QString& reason, int status)
{
    // CRLF twice puts a blank line between the reason and the status.
    return reason + QStringLiteral("\r\n\r\nErr Status = ") + QString::number(status);
}

} // namespace

TEST(DaoStatusMessage, AcceptedStatusesGiveNoMessage)
{
    const struct {
        int status;
        DaoTolerance tolerant;
    } cases[] = {
        {0, DaoTolerance::Strict},     {0, DaoTolerance::PastEnd},  {5, DaoTolerance::Strict},
        {32767, DaoTolerance::Strict}, {-9, DaoTolerance::PastEnd}, {-99, DaoTolerance::PastEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(static_cast<int>(c.tolerant)));
        EXPECT_FALSE(daoStatusMessage(c.status, c.tolerant, kVek950).has_value());
    }
}

// The tolerant check lets pass exactly what ends a record walk as done.
TEST(DaoStatusMessage, PastEndPassesWhatEndsAWalk)
{
    // 0 and 1 are checked too, so it also shows that no status of 0 or more ever gives a box under
    // PastEnd.
    for (int status = -300; status <= 1; ++status) {
        SCOPED_TRACE(status);
        EXPECT_EQ(daoStatusMessage(status, DaoTolerance::PastEnd, kVek950).has_value(),
                  status < 0 && !isWalkEnd(status));
    }
}

// -8 stays fatal under PastEnd as well, since it does not end a walk.
TEST(DaoStatusMessage, FatalStatusesNameTheKindAndTheCode)
{
    const struct {
        int status;
        DaoTolerance tolerant;
        DaoNames names;
        QString reason;
    } cases[] = {
        {-8, DaoTolerance::Strict, kVek950, u"テーブルSkSyokuは指定したレコードを検索できません。"_qs},
        {-8, DaoTolerance::Strict, kNone, u"テーブルは指定したレコードを検索できません。"_qs},
        {-8, DaoTolerance::PastEnd, kVek950, u"テーブルSkSyokuは指定したレコードを検索できません。"_qs},
        {-9, DaoTolerance::Strict, kVek950, u"テーブルSkSyokuのＥＯＦレコードを検出しました。"_qs},
        {-99, DaoTolerance::Strict, kVek930, u"テーブルSKKANRIカレントレコードの初期化に失敗しました。"_qs},
        {-1, DaoTolerance::Strict, kVek930, u"データベースVEK.DATはオープン／クローズ出来ません。"_qs},
        {-2, DaoTolerance::Strict, kVek930, u"テーブルSKKANRIはオープン／クローズ出来ません。"_qs},
        {-17, DaoTolerance::Strict, kVek930, u"テーブルSKKANRIのトランザクションのロールバックが出来ません｡"_qs},
        {-24, DaoTolerance::Strict, kVek930, u"テーブルSKKANRI引数が設定されていません。（Field/GroupBy）"_qs},
        {-66, DaoTolerance::Strict, kVek930, u"テーブルSKKANRIＳＱＬステートメントの実行に失敗しました。"_qs},
        {-86, DaoTolerance::Strict, kVek930, u"データベースVEK.DATで最適化後のファイルが既にに存在しています。"_qs},
        {-89, DaoTolerance::Strict, kNone, u"データベースで最適化前と後のパスとファイル名が同一です。"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(static_cast<int>(c.tolerant)));
        const auto message = daoStatusMessage(c.status, c.tolerant, c.names);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text, expectedText(c.reason, c.status));
        EXPECT_EQ(message->title, c.names.title);
        EXPECT_EQ(message->icon, MsgIcon::Critical);
        EXPECT_EQ(message->buttons, MsgButtons::Ok);
    }
}

// Every code of the component's table has its own text; the gaps between them
// and codes past either end take the unexpected-code text.
TEST(DaoStatusMessage, UnlistedCodesTakeTheUnexpectedCodeText)
{
    const QString unexpected = u"例外なステータスコードが検出されました。"_qs;
    for (int status = -120; status < 0; ++status) {
        SCOPED_TRACE(status);
        // Listed codes are -1 to -24, -66, -77, -84 to -89 and -99. So -30, -120 and -32768 fall
        // to the unexpected-code text.
        const bool listed =
            (status >= -24) || status == -66 || status == -77 || (status >= -89 && status <= -84) || status == -99;
        const auto message = daoStatusMessage(status, DaoTolerance::Strict, kVek950);
        ASSERT_TRUE(message.has_value());
        if (listed) {
            // The database codes name the database; every other listed code the table.
            const bool database = status == -1 || status == -4 || status == -5 || (status <= -18 && status >= -20)
                || status == -77 || (status >= -89 && status <= -84);
            EXPECT_FALSE(message->text.contains(unexpected));
            EXPECT_TRUE(message->text.startsWith(database ? u"データベースVEK.dat"_qs : u"テーブルSkSyoku"_qs));
        } else {
            EXPECT_EQ(message->text, expectedText(unexpected, status));
        }
    }
    EXPECT_EQ(daoStatusMessage(-30, DaoTolerance::Strict, kNone)->text,
              u"例外なステータスコードが検出されました。\r\n\r\nErr Status = -30"_qs);
    EXPECT_EQ(daoStatusMessage(-32768, DaoTolerance::Strict, kNone)->text, expectedText(unexpected, -32768));
}

TEST(DaoStatusMessage, NamesAreKeptForTheProcess)
{
    EXPECT_EQ(daoNames().database, QString());
    prsDaoNameSet("VEK.dat", "SKSYOKU", "Vek915");
    EXPECT_EQ(daoNames().database, QString("VEK.dat"));
    EXPECT_EQ(daoNames().table, QString("SKSYOKU"));
    EXPECT_EQ(daoNames().title, QString("Vek915"));
    // Cleared here because the names outlive the test.
    prsDaoNameSet({}, {}, {});
}
