// The date entry controls: typed dates, the era shown, year and year-month controls.

#include "date_entry.h"
#include "fake_message_seam.h"
#include "qt_print_to.h"
#include "window_test_helpers.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace vek;
using namespace vek::ui;
using vek::testing::focusOn;

namespace {

// The value is the date as a yyyymmdd number. An impossible date such as 2023-02-29 gives -1, an
// empty box gives 0, and the era form R060229 gives the same 20240229 as the plain form.
TEST(DateEntry, ValuesOfTypedDates)
{
    FakeMessageSeam fake;
    DateEntry date;
    struct Case {
        const char* typed;
        std::int64_t value;
    };
    for (const Case c : {Case{"20240229", 20240229}, Case{"20230229", -1}, Case{"", 0}, Case{"R060229", 20240229}}) {
        // keyClicks appends to what is in the box, so each case starts from empty.
        date.clear(); // as a user who empties the box
        QTest::keyClicks(&date, c.typed);
        EXPECT_EQ(date.GetValue(), Amount::fromInt(c.value)) << c.typed;
    }
}

TEST(DateEntry, ShowsTheEraOfEachDateAndKeepsABadTextAsTyped)
{
    FakeMessageSeam fake;
    QWidget window;
    auto* date = new DateEntry(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus is away from the date, so it shows the era text rather than the edit form.
    focusOn(other);

    date->SetValue(Amount::fromInt(20190430));
    const QString before = date->text();
    date->SetValue(Amount::fromInt(20190501));
    EXPECT_EQ(before, QString("平成31年 4月30日"));
    // The era changes between 30 April and 1 May 2019, and the year shows as " 1", padded to two
    // places.
    EXPECT_EQ(date->text(), QString("令和 1年 5月 1日"));

    focusOn(date);
    EXPECT_EQ(date->text(), QString("R010501")) << "edited in era digits";
    QTest::keyClicks(date, "20230229");
    focusOn(other);
    // A bad date keeps the text as typed after focus leaves, and its value is -1.
    EXPECT_EQ(date->text(), QString("20230229"));
    EXPECT_EQ(date->GetValue(), Amount::fromInt(-1));

    date->SetValue(Amount());
    EXPECT_EQ(date->text(), QString());
    EXPECT_EQ(date->GetValue(), Amount());
}

TEST(DateEntry, YearAndYearMonthControlsAndTheRegisteredEra)
{
    FakeMessageSeam fake;
    YearEntry year;
    // YearEntry keeps only the year of a full date.
    year.SetValue(Amount::fromInt(20190401)); // a full date number
    EXPECT_EQ(year.GetValue(), Amount::fromInt(2019));
    EXPECT_EQ(year.text(), QString("平成31年"));

    YearMonthEntry month;
    // With the era registered to start in 2030, 203004 shows as year 1, month 4. Month 13 gives
    // -1, and typing the era letter form "N0105" gives 203005.
    month.setEraName("新元");
    month.setEraLetter("N");
    month.setEraStart(Amount::fromInt(20300101));
    EXPECT_EQ(month.EraStart(), Amount::fromInt(20300101));
    month.SetValue(Amount::fromInt(203004));
    EXPECT_EQ(month.text(), QString("新元 1年 4月"));
    EXPECT_EQ(month.GetValue(), Amount::fromInt(203004));
    month.SetValue(Amount::fromInt(203013));
    EXPECT_EQ(month.GetValue(), Amount::fromInt(-1));
    month.clear();
    QTest::keyClicks(&month, "N0105");
    EXPECT_EQ(month.GetValue(), Amount::fromInt(203005));
}

} // namespace
