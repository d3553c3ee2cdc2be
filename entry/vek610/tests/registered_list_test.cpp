/*
 * Tests how the registered list is built. fiscalYearStart and listCriteria turn the processing
 * month and four check boxes into SQL criteria with parameters. walkPaymentRecords passes each
 * selected payment key to a ListBuilder, and that builder yields a RegisteredList of text lines, a
 * parallel itemData column and the keys in the order added. The line format, era month texts,
 * staff grouping and list width are checked with hand-made inputs, then the whole path is run
 * against the sample database that SampleFixture provides.
 */
#include "registered_list.h"
#include "staff_names.h"

#include "full_width.h"
#include "module_state.h"
#include "name_table.h"

#include "db_access.h"
#include "sample_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace vek610 {
namespace {

using vek::DbValue;

// Converted to std::string so that failed comparisons print the text.
std::string s(const QString& text)
{
    return text.toStdString();
}

TEST(FiscalYearStart, AprilOfTheFiscalYearOfTheProcessingMonth)
{
    const struct {
        int processing, start;
    } cases[] = {{200902, 200804}, {200904, 200904}, {200903, 200804},
                 {202612, 202604}, {202701, 202604}, {202603, 202504}};
    for (const auto& c : cases) {
        EXPECT_EQ(fiscalYearStart(c.processing), c.start) << c.processing;
    }
}

// Per the cases, boxes one and two admit monthly and day-rate staff (SYOSYU 5 or 6), and boxes
// three and four admit the E4000 and E5000 department ranges. Two boxes both ticked add no
// condition; the staff condition always comes before the school range, and the start month is
// always the first parameter.
TEST(ListCriteria, EachCombinationOfBoxes)
{
    const QString all = QStringLiteral("SKYUYM >= ?");
    const QString daily = QStringLiteral(" AND SYOSYU IN (5,6)");
    const QString monthly = QStringLiteral(" AND not(SYOSYU IN (5,6))");
    const QString school = QStringLiteral(" AND SYOZOK BETWEEN ? AND ?");
    const DbValue e4a = DbValue::text(QStringLiteral("E4000")), e4b = DbValue::text(QStringLiteral("E4999"));
    const DbValue e5a = DbValue::text(QStringLiteral("E5000")), e5b = DbValue::text(QStringLiteral("E5999"));
    const DbValue start = DbValue::integer(202604);
    const struct {
        ListBoxes boxes;
        QString text;
        vek::DbParams params;
    } cases[] = {
        {{true, true, true, true}, all, {start}},
        {{true, false, true, true}, all + monthly, {start}},
        {{false, true, true, true}, all + daily, {start}},
        {{true, true, true, false}, all + school, {start, e4a, e4b}},
        {{true, true, false, true}, all + school, {start, e5a, e5b}},
        {{false, true, false, true}, all + daily + school, {start, e5a, e5b}},
        {{true, false, true, false}, all + monthly + school, {start, e4a, e4b}},
        {{false, true, true, false}, all + daily + school, {start, e4a, e4b}},
        {{true, false, false, true}, all + monthly + school, {start, e5a, e5b}},
    };
    for (const auto& c : cases) {
        const vek::RecordKey criteria = listCriteria(202604, c.boxes);
        EXPECT_EQ(s(criteria.criteria), s(c.text));
        EXPECT_TRUE(criteria.params == c.params) << s(c.text);
    }
}

// The era rows as the delivered name table holds them.
class EraRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows 1 to 3 of the era arrays get a name padded to kEraNameWidth, a letter and the start
        // date as yyyymmdd; row 0 is left as it is.
        vek::NameTableState& n = vek::nameTable();
        const char* names[] = {"昭和", "平成", "令和"};
        const char* letters[] = {"S", "H", "R"};
        const int starts[] = {19261225, 19890108, 20190501};
        for (int row = 1; row <= 3; ++row) {
            n.gNenKJ[row] = vek::fixedWidth(QString::fromUtf8(names[row - 1]), vek::kEraNameWidth);
            n.gNenKB[row] = QString::fromUtf8(letters[row - 1]);
            n.gNenST[row] = vek::Amount::fromInt(starts[row - 1]);
        }
    }
    vek::ScopedModuleState state;
};

TEST_F(EraRows, MonthTextsAroundTheEraChanges)
{
    // A month is expected in the era whose start falls on or before its first day, so 198901 is
    // still the previous era (1989 - 1926 + 1 = 64) while 201905 opens a new one. Years and months
    // are space-padded to two columns.
    const struct {
        int month;
        const char* text;
    } cases[] = {
        {198812, "昭和63年12月分"}, {198901, "昭和64年 1月分"}, {198902, "平成 1年 2月分"},
        {198910, "平成 1年10月分"}, {200010, "平成12年10月分"}, {201904, "平成31年 4月分"},
        {201905, "令和 1年 5月分"}, {202012, "令和 2年12月分"}, {202604, "令和 8年 4月分"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s(eraMonthText(c.month)), c.text) << c.month;
    }
}

// Eight ideographic spaces: a blank name or job column.
const QString kFw8 = QString(8, QChar(0x3000));

TEST(RecordLine, FirstAndFollowingLinesOfAStaffMember)
{
    LineParts first;
    first.firstOfStaff = true;
    first.staffCode = 1234;
    first.name = QStringLiteral("山田 花子");
    first.jobName = QStringLiteral("講師");
    first.eraText = QStringLiteral("令和 8年 4月分");
    first.payType = 1;
    first.appointmentClass = 2;
    // A first line is two spaces, the seven-digit code, then the name and job each padded to eight
    // full-width columns (the half-width space in the name becomes a full-width one), then the era
    // text, pay text and class text, each joined by two spaces.
    EXPECT_EQ(s(recordLine(first)),
              "  0001234  山田　花子　　　  講師　　　　　　  令和 8年 4月分  月例給与　 同一所属での発令延長分");

    LineParts next;
    next.staffCode = 1234;
    next.eraText = QStringLiteral("令和 8年 6月分");
    next.payType = 5;
    EXPECT_EQ(s(recordLine(next)),
              "           " + s(kFw8) + "  " + s(kFw8) + "  令和 8年 6月分  期末勤勉　 追給戻入分");

    // Only pay type 1 with a listed class, and pay type 4, add a class text; pay types outside 1
    // to 5 leave the tail as the two separator spaces only.
    const struct {
        int payType, classCode;
        const char* tail;
    } tails[] = {
        {1, 1, "  月例給与　 　　　　　"},
        {1, 3, "  月例給与　 他所属からの発令延長分"},
        {1, 4, "  月例給与　 他所属からの発令延長の延長分"},
        {1, 5, "  月例給与　 "},
        {1, 6, "  月例給与　 再発令"},
        {1, 7, "  月例給与　 再発令の発令延長分"},
        {1, 8, "  月例給与　 他所属からの発令延長（他所属分）"},
        {2, 0, "  期末勤勉　 "},
        {3, 0, "  差額手当　 "},
        {4, 0, "  月例給与　 追給戻入分"},
        {0, 0, "  "},
        {9, 1, "  "},
    };
    for (const auto& t : tails) {
        next.payType = t.payType;
        next.appointmentClass = t.classCode;
        EXPECT_EQ(s(recordLine(next)), "           " + s(kFw8) + "  " + s(kFw8) + "  令和 8年 6月分" + t.tail)
            << t.payType << "/" << t.classCode;
    }
}

TEST(ListBuilder, GroupsByStaffWithJobTypeNamesOnlyWhenTheyChange)
{
    std::array<QString, 10> jobs;
    for (int i = 0; i < 10; ++i) {
        jobs[static_cast<std::size_t>(i)] = QStringLiteral("職種%1").arg(i + 1);
    }
    // Job names are indexed by job type 1 to 10; code 7 has no name, so its name column is blank.
    // The month formatter just prints the number, so the era column shows the yyyymm.
    ListBuilder builder(
        jobs, [](std::int64_t code) { return code == 7 ? QString() : QStringLiteral("氏名%1").arg(code); },
        [](int month) { return QString::number(month); });
    auto key = [](std::int64_t code, int month, int payType, QString dept = QStringLiteral("E4001")) {
        // Pay type 1 gets appointment class 1 and other pay types class 0; the department defaults
        // to E4001.
        return vek::PaymentKey{vek::Amount::fromInt(code), payType, vek::Amount::fromInt(month), payType == 1 ? 1 : 0,
                               dept};
    };
    builder.add(key(5, 202604, 1), 3);
    builder.add(key(5, 202605, 1), 3);
    builder.add(key(5, 202605, 1, QStringLiteral("E5001")), 3); // differs in the department only
    builder.add(key(5, 202606, 2), 4);
    // Job types 0, 11 and -1 fall outside 1 to 10, and the expected lines show a blank job column
    // for each. A change of job type prints the name (5: 3 to 4, 9: -1 to 10), while an unchanged
    // one leaves it blank.
    builder.add(key(7, 202604, 1), 4); // no staff record; first line compares with job type 0
    builder.add(key(7, 202605, 1), 0);
    builder.add(key(7, 202606, 1), 11);
    builder.add(key(9, 202604, 3), -1);
    builder.add(key(9, 202605, 3), 10);

    const RegisteredList& list = builder.list();
    const QString fw = QString(8, QChar(0x3000));
    auto col = [](const QString& text) { return vek::fullWidthColumn(text, 8); };
    const QString follow = QString(11, u' ') + fw;
    const QStringList expected = {
        QStringLiteral("  0000005  ") + col(QStringLiteral("氏名5")) + "  " + col(QStringLiteral("職種3"))
            + "  202604  月例給与　 　　　　　",
        follow + "  " + fw + "  202605  月例給与　 　　　　　",
        follow + "  " + fw + "  202605  月例給与　 　　　　　",
        follow + "  " + col(QStringLiteral("職種4")) + "  202606  期末勤勉　 ",
        ruleLine(),
        QStringLiteral("  0000007  ") + fw + "  " + col(QStringLiteral("職種4")) + "  202604  月例給与　 　　　　　",
        follow + "  " + fw + "  202605  月例給与　 　　　　　",
        follow + "  " + fw + "  202606  月例給与　 　　　　　",
        ruleLine(),
        QStringLiteral("  0000009  ") + col(QStringLiteral("氏名9")) + "  " + fw + "  202604  差額手当　 ",
        follow + "  " + col(QStringLiteral("職種10")) + "  202605  差額手当　 ",
    };
    // Asserted first so that the indexed loop below stays in range.
    ASSERT_EQ(list.lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s(list.lines[i]), s(expected[i])) << i;
    }
    // itemData holds -1 for each rule line between staff groups and otherwise the position of the
    // line's key. Keys are never merged, so the two 202605 lines that differ only in department
    // keep both entries.
    EXPECT_EQ(list.itemData, (std::vector<int>{0, 1, 2, 3, -1, 4, 5, 6, -1, 7, 8}));
    ASSERT_EQ(list.keys.size(), 9u);
    EXPECT_EQ(list.keys[2].department, QStringLiteral("E5001"));
    EXPECT_EQ(list.keys[1].department, QStringLiteral("E4001"));
    EXPECT_EQ(ruleLine(), QString(110, u'-'));
}

TEST(ListWidth, WiderFromThe31stLine)
{
    // Up to 30 lines keep the narrower width; from 31 the width grows.
    EXPECT_EQ(listWidthTwips(0), 9795);
    EXPECT_EQ(listWidthTwips(30), 9795);
    EXPECT_EQ(listWidthTwips(31), 10065);
}

// The list of the sample data: every record of the fiscal year once, in order,
// selected by the boxes.
class SampleList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Any failed assertion here stops the test before the database or the names are used.
        ASSERT_TRUE(data.ok()) << s(data.error());
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), 0);
        ASSERT_EQ(vek::readStaffNames(db, names), 0);
    }

    // The job names are left empty, so every job column in these lists is blank; the test expects
    // walkPaymentRecords to return 0.
    RegisteredList build(const ListBoxes& boxes)
    {
        std::array<QString, 10> jobs;
        ListBuilder builder(
            jobs, [this](std::int64_t code) { return names.value(code); }, [](int m) { return QString::number(m); });
        EXPECT_EQ(walkPaymentRecords(db, listCriteria(fiscalYearStart(data.facts().processingMonth), boxes), builder),
                  0);
        return builder.take();
    }

    // Sample staff codes get job types in a cycle: the first code has type 1, the code ten steps
    // on has type 1 again, and the ninth step has type 10.
    int jobTypeOf(std::int64_t code) const
    {
        const auto n = (code - data.facts().firstStaffCode) / data.facts().staffCodeStep;
        return static_cast<int>(n % 10) + 1;
    }

    vek::testing::SampleFixture data;
    vek::clsDbAccess db;
    QHash<std::int64_t, QString> names;
};

TEST_F(SampleList, AllBoxesListEveryRecordOfTheFiscalYearInOrder)
{
    const RegisteredList list = build({true, true, true, true});
    // The list must hold exactly as many keys as SKSYKEI has rows from 202604 onwards.
    vek::testing::OpenedTable all(QStringLiteral("VEK.INI"), QStringLiteral("SKSYKEI"), QStringLiteral("SKYUYM >= ?"),
                                  {DbValue::integer(202604)});
    ASSERT_GT(all.count(), 0);
    EXPECT_EQ(static_cast<std::int64_t>(list.keys.size()), all.count());

    std::set<std::int64_t> staff;
    int rules = 0;
    for (std::size_t i = 0; i < list.itemData.size(); ++i) {
        if (list.itemData[i] < 0) {
            ++rules;
            EXPECT_EQ(list.lines[static_cast<qsizetype>(i)], ruleLine());
            EXPECT_GT(i, 0u);
            EXPECT_LT(i + 1, list.itemData.size());
            continue;
        }
        const vek::PaymentKey& k = list.keys[static_cast<std::size_t>(list.itemData[i])];
        staff.insert(k.staffCode.floorInt());
        EXPECT_GE(k.yearMonth, vek::Amount::fromInt(202604));
    }
    // Rules fall only between staff groups, never first or last, so there is one rule fewer than
    // there are staff members.
    EXPECT_EQ(rules + 1, static_cast<int>(staff.size()));
    for (std::size_t i = 1; i < list.keys.size(); ++i) {
        const vek::PaymentKey& a = list.keys[i - 1];
        const vek::PaymentKey& b = list.keys[i];
        // Keys must come in ascending order of staff code, month, pay type and appointment class.
        EXPECT_LE(std::tie(a.staffCode, a.yearMonth, a.payType, a.appointClass),
                  std::tie(b.staffCode, b.yearMonth, b.payType, b.appointClass));
    }
    const vek::PaymentKey& first = list.keys.front();
    EXPECT_TRUE(list.lines.front().startsWith(QStringLiteral("  %1  ").arg(first.staffCode.floorInt())));
    EXPECT_TRUE(list.lines.front().contains(vek::fullWidthColumn(names.value(first.staffCode.floorInt()), 8)));
}

TEST_F(SampleList, BoxesChooseStaffKindAndSchoolKind)
{
    const std::size_t all = build({true, true, true, true}).keys.size();
    const struct {
        ListBoxes boxes;
        int daily;   // -1 both kinds, 0 monthly staff, 1 day-rate staff
        char school; // 0 both, '4' elementary, '5' junior high
    } cases[] = {
        {{false, true, true, true}, 1, 0},    {{true, false, true, true}, 0, 0},
        {{true, true, true, false}, -1, '4'}, {{true, true, false, true}, -1, '5'},
        {{false, true, false, true}, 1, '5'}, {{true, false, true, false}, 0, '4'},
    };
    std::size_t byKind[2] = {0, 0};
    for (const auto& c : cases) {
        const RegisteredList list = build(c.boxes);
        EXPECT_FALSE(list.keys.empty());
        for (const vek::PaymentKey& k : list.keys) {
            // Job types 5 and 6 count as day-rate staff, matching the SYOSYU IN (5,6) condition.
            const bool daily = jobTypeOf(k.staffCode.floorInt()) == 5 || jobTypeOf(k.staffCode.floorInt()) == 6;
            if (c.daily >= 0) {
                EXPECT_EQ(daily, c.daily == 1) << k.staffCode.floorInt();
            }
            if (c.school) {
                // The second character of the department tells the school kind, matching the E4
                // and E5 ranges.
                EXPECT_EQ(k.department.at(1).toLatin1(), c.school) << s(k.department);
            }
        }
        if (c.school == 0) {
            // Only the cases without a school condition are summed here, one monthly-only and one
            // day-rate-only, so together they must match the unfiltered list.
            byKind[c.daily] += list.keys.size();
        }
    }
    EXPECT_EQ(byKind[0] + byKind[1], all);
}

} // namespace
} // namespace vek610
