// Loading the name table in a window: a failure is shown and the program goes on;
// the date controls take the newest era.

#include "date_entry.h"
#include "db_fixture.h"
#include "fake_message_seam.h"
#include "name_load.h"
#include "name_table.h"

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;

namespace {

// VEK_INI_DIR points at an empty folder, so the environment database cannot be located.
TEST(NameLoadWindow, ShowsTheFailureAndGoesOn)
{
    QTemporaryDir settings; // no VEKENV.INI
    qputenv("VEK_INI_DIR", settings.path().toUtf8());
    resetNameTable();
    FakeMessageSeam fake;
    // The ui:: procedures show a failure through the message seam and carry on. This load and the
    // two date calls below each fail to open the database, which gives the three messages checked
    // later.
    ui::prsNameLoad(1);
    // With no era rows the first row's start is 0, so the era year is 2019 - (0 - 1) = 2020 and
    // the result is 20200501.
    EXPECT_EQ(ui::prfEraDate(Amount::fromInt(20190501)), Amount::fromInt(20190501 + 10000));
    EXPECT_EQ(ui::prfChgDate(Amount::fromInt(20190501), "YMD", "", ""),
              "20.20.05"); // no era rows: the first row with start 0
    ASSERT_EQ(fake.shown.size(), 3u);
    for (const Message& m : fake.shown) {
        EXPECT_EQ(m.text, "VEKENV データベースのオープンに失敗しました。");
        EXPECT_TRUE(m.title.isEmpty());
        EXPECT_EQ(m.icon, MsgIcon::Critical);
    }
    // After a failed load every name is a blank slot of kNameSlotWidth spaces.
    EXPECT_EQ(nameTable().gNameTbl[0], QString(kNameSlotWidth, u' '));
    qunsetenv("VEK_INI_DIR");
}

TEST(NameLoadWindow, DateControlsTakeTheNewestEraOnlyWhenItHasAStart)
{
    vek::testing::DbFixture data;
    ASSERT_TRUE(data.ok());
    resetNameTable();
    FakeMessageSeam fake;
    ui::YearMonthEntry month;
    ui::DateEntry day;
    // giveNewestEra copies the newest era row's name, letter and start into each control given,
    // here both kinds of date control.
    ui::giveNewestEra({&month, &day});
    for (const ui::DateEntryBase* control :
         {static_cast<ui::DateEntryBase*>(&month), static_cast<ui::DateEntryBase*>(&day)}) {
        EXPECT_EQ(control->EraName(), "令和");
        EXPECT_EQ(control->EraLetter(), "R");
        EXPECT_EQ(control->EraStart(), Amount::fromInt(20190501));
    }

    // With the third era's start set to 0, the newest row has no start. The control then keeps the
    // era values it had, and no message is shown.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(data.envDbPath(),
                                                 "UPDATE 名設定 SET NENKJ3 = '新元号', NENKB3 = 'X', NENST3 = 0"));
    ui::YearMonthEntry untouched;
    const QString before = untouched.EraName();
    ui::giveNewestEra({&untouched});
    EXPECT_EQ(untouched.EraName(), before);
    EXPECT_TRUE(fake.shown.empty());
}

} // namespace
