// The status check of the windows: an accepted status passes quietly, any other
// shows its box and ends the program.

#include "dao_status_check.h"
#include "fake_message_seam.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;

namespace {

// The fake records each box rather than showing it. TearDown clears the names because
// prsDaoNameSet keeps them for the process and would carry them into later tests.
class DaoStatusCheck : public ::testing::Test {
protected:
    void TearDown() override { prsDaoNameSet({}, {}, {}); }
    FakeMessageSeam fake;
};

} // namespace

TEST_F(DaoStatusCheck, AcceptedStatusReturnsQuietly)
{
    prsDaoStatusCheck(0, DaoTolerance::Strict);
    prsDaoStatusCheck(12, DaoTolerance::Strict);
    prsDaoStatusCheck(-9, DaoTolerance::PastEnd);
    prsDaoStatusCheck(-99, DaoTolerance::PastEnd);
    EXPECT_TRUE(fake.shown.empty());
}

TEST_F(DaoStatusCheck, FatalStatusShowsTheBoxThenEndsTheProcess)
{
    prsDaoNameSet("VEK.dat", "SkSyoku", "Vek950");
    // One critical box whose text names the table and whose title is the program name given to
    // prsDaoNameSet, then the process ends with code 1.
    EXPECT_PROGRAM_ENDS(
        prsDaoStatusCheck(-8, DaoTolerance::Strict), 1,
        vek::testing::endedAfter({{u"テーブルSkSyokuは指定したレコードを検索できません。\r\n\r\nErr Status = -8"_qs,
                                   QString("Vek950"), MsgIcon::Critical}}));
}

TEST_F(DaoStatusCheck, WithoutNamesTheBoxHasNoTitle)
{
    // checkOrEnd ends the program on -9, so it does not let the end of a walk pass. With no names
    // set, the table name and the title are empty.
    EXPECT_PROGRAM_ENDS(
        checkOrEnd(-9), 1,
        vek::testing::endedAfter(
            {{u"テーブルのＥＯＦレコードを検出しました。\r\n\r\nErr Status = -9"_qs, QString(), MsgIcon::Critical}}));
}
