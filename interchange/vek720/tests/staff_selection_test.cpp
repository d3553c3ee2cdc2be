// The checks of the ranges, the department field rules, and the selection and
// sort texts, also as the database runs them on the sample data.

#include "staff_selection.h"

#include "sample_fixture.h"
#include "sample_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace vek720 {
namespace {

using vek::Amount;
using vek::DbValue;

// Wraps a plain integer as an Amount so that the cases below can give codes and dates as bare
// numbers.
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}
// Builds a from/to date pair. In the cases below, 0 is an end left empty and -1 is a value that is
// not a calendar day, as the expected messages show.
DateRange dates(std::int64_t from, std::int64_t to)
{
    return {n(from), n(to)};
}

// Sets only the department pair, deriving both validity flags from isDepartmentCodeValid so that
// prfInpChek sees flags that agree with the texts; every other range keeps its default.
StaffRanges departments(const char* from, const char* to)
{
    StaffRanges r;
    r.departmentFrom = QString::fromLatin1(from);
    r.departmentTo = QString::fromLatin1(to);
    r.departmentFromValid = isDepartmentCodeValid(r.departmentFrom);
    r.departmentToValid = isDepartmentCodeValid(r.departmentTo);
    return r;
}

// Each case puts one defect into default ranges. prfInpChek must report it as the first failure,
// with the field to return to and the exact message. When only one end of a pair is filled, the
// empty end is named: setting staffFrom alone reports StaffTo.
TEST(StaffRangeChecks, FirstFailureWithItsField)
{
    struct Case {
        std::function<void(StaffRanges&)> set;
        RangeField field;
        const char* text;
    };
    // A reversed pair names its start field (StaffFrom, JobFrom, DepartmentFrom, BirthFrom and so
    // on). A malformed department start gets a message without the start prefix, while a malformed
    // end gets its own end message.
    const Case cases[] = {
        {[](StaffRanges& r) { r.staffFrom = n(100); }, RangeField::StaffTo, "終了職員コードが入力されていません。"},
        {[](StaffRanges& r) { r.staffTo = n(100); }, RangeField::StaffFrom, "開始職員コードが入力されていません。"},
        {[](StaffRanges& r) {
             r.staffFrom = n(100);
             r.staffTo = n(50);
         },
         RangeField::StaffFrom, "開始職員コードが終了職員コードより後の職員コードになっています。"},
        {[](StaffRanges& r) { r.jobTo = 3; }, RangeField::JobFrom, "開始職種が選択されていません。"},
        {[](StaffRanges& r) { r.jobFrom = 3; }, RangeField::JobTo, "終了職種が選択されていません。"},
        {[](StaffRanges& r) {
             r.jobFrom = 4;
             r.jobTo = 3;
         },
         RangeField::JobFrom, "開始職種が終了職種より後の職種になっています。"},
        {[](StaffRanges& r) { r = departments("", "E4001"); }, RangeField::DepartmentFrom,
         "開始所属コードが入力されていません。"},
        {[](StaffRanges& r) { r = departments("E4001", ""); }, RangeField::DepartmentTo,
         "終了所属コードが入力されていません。"},
        {[](StaffRanges& r) { r = departments("E4801", "E4900"); }, RangeField::DepartmentFrom,
         "所属コードの形式が正しくありません。"},
        {[](StaffRanges& r) { r = departments("E4001", "E6001"); }, RangeField::DepartmentTo,
         "終了所属コードの形式が正しくありません。"},
        {[](StaffRanges& r) { r = departments("E5001", "E4001"); }, RangeField::DepartmentFrom,
         "開始所属コードが終了所属コードより後所属コードになっています。"},
        {[](StaffRanges& r) { r.birth = dates(0, 19800101); }, RangeField::BirthFrom,
         "開始生年月日が入力されていません。"},
        {[](StaffRanges& r) { r.birth = dates(19800101, 0); }, RangeField::BirthTo,
         "終了生年月日が入力されていません。"},
        {[](StaffRanges& r) { r.birth = dates(-1, 19800101); }, RangeField::BirthFrom,
         "入力された開始生年月日が暦上日ではありません。"},
        {[](StaffRanges& r) { r.birth = dates(19800101, -1); }, RangeField::BirthTo,
         "入力された終了生年月日が暦上日ではありません。"},
        {[](StaffRanges& r) { r.birth = dates(19800102, 19800101); }, RangeField::BirthFrom,
         "開始生年月日が終了生年月日より後の日付になっています。"},
        {[](StaffRanges& r) { r.social = dates(0, 20010401); }, RangeField::SocialFrom,
         "開始社会保険加入期間が入力されていません。"},
        {[](StaffRanges& r) { r.social = dates(20010401, -1); }, RangeField::SocialTo,
         "入力された終了社会保険加入期間が暦上日ではありません。"},
        {[](StaffRanges& r) { r.social = dates(20010402, 20010401); }, RangeField::SocialFrom,
         "開始社会保険加入期間が終了社会保険加入期間より後の日付になっています。"},
        {[](StaffRanges& r) { r.employment = dates(20010401, 0); }, RangeField::EmploymentTo,
         "終了雇用保険加入期間が入力されていません。"},
        {[](StaffRanges& r) { r.employment = dates(-1, 20010401); }, RangeField::EmploymentFrom,
         "入力された開始雇用保険加入期間が暦上日ではありません。"},
        {[](StaffRanges& r) { r.employment = dates(20010402, 20010401); }, RangeField::EmploymentFrom,
         "開始雇用保険加入期間が終了雇用保険加入期間より後の日付になっています。"},
        {[](StaffRanges& r) { r.appointment = dates(0, 20010401); }, RangeField::AppointmentFrom,
         "開始発令期間が入力されていません。"},
        {[](StaffRanges& r) { r.appointment = dates(20010401, -1); }, RangeField::AppointmentTo,
         "入力された終了発令期間が暦上日ではありません。"},
        {[](StaffRanges& r) { r.appointment = dates(20010402, 20010401); }, RangeField::AppointmentFrom,
         "開始発令期間が終了発令期間より後の日付になっています。"},
        // The order of the checks: the staff code before the birth date.
        {[](StaffRanges& r) {
             // Both the staff end and the birth start are missing here; StaffTo is expected, so
             // the staff-code check runs before the birth-date check.
             r.staffFrom = n(1);
             r.birth = dates(0, 1);
         },
         RangeField::StaffTo, "終了職員コードが入力されていません。"},
    };
    // Each case starts from fresh default ranges, so a setting from one case cannot carry into the
    // next.
    for (const Case& c : cases) {
        StaffRanges r;
        c.set(r);
        // Every case passes true as the second argument; the next test shows that false on
        // otherwise valid ranges fails with OutputList.
        const auto failure = prfInpChek(r, true);
        ASSERT_TRUE(failure) << c.text;
        EXPECT_EQ(failure->field, c.field) << c.text;
        EXPECT_EQ(failure->text, QString::fromUtf8(c.text));
    }
}

// Empty ranges pass, and so do complete ranges whose two ends are equal, so a one-value range is
// accepted.
TEST(StaffRangeChecks, EmptyAndCompleteRangesPass)
{
    EXPECT_FALSE(prfInpChek(StaffRanges{}, true));
    StaffRanges r = departments("E4001", "E4001");
    r.staffFrom = n(1);
    r.staffTo = n(1);
    r.jobFrom = 2;
    r.jobTo = 2;
    r.birth = dates(19800101, 19800101);
    r.social = dates(20010401, 20010430);
    r.employment = dates(20010401, 20010430);
    r.appointment = dates(20010401, 20010430);
    EXPECT_FALSE(prfInpChek(r, true));
    // The same valid ranges with false still fail, naming OutputList and its message.
    const auto none = prfInpChek(r, false);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->field, RangeField::OutputList);
    EXPECT_EQ(none->text, QStringLiteral("出力対象が選択されていません。"));
}

TEST(DepartmentField, TypedTextAndFormat)
{
    // A four-digit text gets the E prefix and a lowercase e becomes uppercase. Texts of three or
    // five digits, with a dot, a lone e, or empty text stay exactly as typed.
    const std::pair<const char*, const char*> typed[] = {
        {"4001", "E4001"},  {"e4001", "E4001"}, {"E4001", "E4001"}, {"400", "400"},
        {"40011", "40011"}, {"4.01", "4.01"},   {"e", "e"},         {"", ""},
    };
    for (const auto& [text, expected] : typed) {
        EXPECT_EQ(departmentFieldText(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
    }
    // Some E codes are refused while others in the same letter-and-four-digit form are accepted
    // (E4801 and E6001 against E4700 and E5799). A lowercase e is refused here, although
    // departmentFieldText would uppercase it.
    const std::pair<const char*, bool> formats[] = {
        {"E4001", true},  {"E5799", true},  {"E4700", true}, {"E4801", false}, {"E6001", false},
        {"E4x01", false}, {"E40-1", false}, {"E401", false}, {"e4001", false}, {"F4001", false},
    };
    for (const auto& [text, valid] : formats) {
        EXPECT_EQ(isDepartmentCodeValid(QString::fromLatin1(text)), valid) << text;
    }
}

TEST(StaffSelectionText, PiecesWithBoundValues)
{
    // Even empty ranges give a staff-code clause, bound to 0 and 9999999, so the criteria text is
    // never empty.
    const StaffSelection all = prfWhereMake(StaffRanges{});
    EXPECT_EQ(all.criteria, QStringLiteral("( SYOKCD >= ? AND SYOKCD <= ? )"));
    EXPECT_EQ(all.params, (vek::DbParams{DbValue::integer(0), DbValue::integer(9999999)}));

    StaffRanges r = departments("E4001", "E4010");
    r.staffFrom = n(1000001);
    r.staffTo = n(1000050);
    r.jobFrom = 1;
    r.jobTo = 4;
    r.birth = dates(19700101, 19891231);
    r.social = dates(20260401, 20260430);
    r.employment = dates(20260401, 20260430);
    r.appointment = dates(20261001, 20261031);
    const StaffSelection s = prfWhereMake(r);
    // The appointment range becomes eight OR-ed tests, one per slot 01 to 08, wrapped in one
    // parenthesis and joined to the other clauses with AND.
    QString appointment;
    for (int k = 1; k <= 8; ++k) {
        appointment += (k > 1 ? QStringLiteral(" OR ") : QString())
            + QStringLiteral("( HAEYMD_0%1 >= ? AND HAFYMD_0%1 <= ? )").arg(k);
    }
    EXPECT_EQ(s.criteria,
              QStringLiteral("( SYOKCD >= ? AND SYOKCD <= ? ) AND ( SYOSYU >= ? AND SYOSYU <= ? ) AND "
                             "( SYOZOK >= ? AND SYOZOK <= ? ) AND ( SEIYMD >= ? AND SEIYMD <= ? ) AND "
                             "( SKEYMD >= ? AND SKFYMD <= ? ) AND ( KNEYMD >= ? AND KNFYMD <= ? ) AND ( ")
                  + appointment + QStringLiteral(" )"));
    // Six two-ended clauses give 12 parameters and eight slots give 16. Index 4 and 5 are the
    // department pair, the third clause. Index 27, the last, is the range end bound against slot
    // 8.
    ASSERT_EQ(s.params.size(), 12 + 16);
    EXPECT_EQ(s.params[4], DbValue::text(QStringLiteral("E4001")));
    EXPECT_EQ(s.params[5], DbValue::text(QStringLiteral("E4010")));
    EXPECT_EQ(s.params[27], DbValue::integer(20261031));
    // The department texts travel only as bound parameters, so the criteria text holds no quote
    // marks.
    EXPECT_FALSE(s.criteria.contains(u'\''));
}

// Keys are read in list order up to the first empty entry, so a leading empty entry gives no sort
// text. Key numbers map to columns: 1 SYOKCD, 2 SIMKNA, 3 SYOSYU, 4 SYOZOK, 5 SEIYMD.
TEST(StaffSortText, KeysUpToTheFirstEmptyList)
{
    EXPECT_EQ(prfOrderMake({}), QString());
    EXPECT_EQ(prfOrderMake({std::nullopt, 1}), QString());
    EXPECT_EQ(prfOrderMake({2, 1}), QStringLiteral("SIMKNA , SYOKCD"));
    EXPECT_EQ(prfOrderMake({5, 4, 3, 2, 1}), QStringLiteral("SEIYMD , SYOZOK , SYOSYU , SIMKNA , SYOKCD"));
    EXPECT_EQ(prfOrderMake({3, std::nullopt, 1}), QStringLiteral("SYOSYU"));
    EXPECT_EQ(sortKeyText(2), QStringLiteral("2:氏名(カナ)"));
}

// The ranges as the database runs them, against the sample staff.
class SampleSelection : public ::testing::Test {
protected:
    // Stops the test at once, with the fixture's error text, when the sample data could not be
    // built.
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.error().toStdString(); }

    // The staff codes a selection finds, in the table's order.
    QList<int> run(const StaffRanges& ranges, const QString& order = {})
    {
        // Each run opens its own connection and table. Read mode 1 fetches the first row and 2
        // each next one, and reading stops at the first nonzero status. The row count from the
        // table open must match the rows read.
        vek::clsDbAccess db;
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        EXPECT_EQ(db.DAO_DBOpen(), 0);
        vek::clsTbAccess staff;
        staff.setTBDatabase(db.DBDatabase());
        staff.setTBNameString(QStringLiteral("SKSYOKU"));
        const StaffSelection s = prfWhereMake(ranges);
        const std::int64_t count = staff.DAO_TableOpen(s.criteria, order, s.params);
        EXPECT_GE(count, 0);
        QList<int> codes;
        for (int status = staff.DAO_RecRead(1); status == 0; status = staff.DAO_RecRead(2)) {
            codes << int(staff.TBRec(QStringLiteral("SYOKCD")).toInt());
        }
        EXPECT_EQ(codes.size(), count);
        return codes;
    }

    // The staff codes of the model's staff that pass the test, in code order.
    QList<int> expected(const std::function<bool(const vek::sample::Staff&)>& test) const
    {
        // Walks the model's staff in its own order; comparing this against run with no sort text
        // relies on the model listing staff in code order.
        QList<int> codes;
        for (const vek::sample::Staff& s : model.staff()) {
            if (test(s)) {
                codes << s.code;
            }
        }
        return codes;
    }

    vek::testing::SampleFixture data;
    vek::sample::SampleModel model{data.options()};
};

bool overlaps(int from, int to, int rangeFrom, int rangeTo)
{
    return to >= rangeFrom && from <= rangeTo;
}

TEST_F(SampleSelection, EachRangeAloneAndCombined)
{
    using vek::sample::Staff;
    // Empty ranges select every sample staff member.
    EXPECT_EQ(run({}), expected([](const Staff&) { return true; }));

    StaffRanges codes;
    codes.staffFrom = n(1000008);
    codes.staffTo = n(1000050);
    const auto inCodes = [](const Staff& s) { return s.code >= 1000008 && s.code <= 1000050; };
    EXPECT_EQ(run(codes), expected(inCodes));

    StaffRanges jobs;
    jobs.jobFrom = 5;
    jobs.jobTo = 6;
    const auto dayRate = [](const Staff& s) { return s.jobType == 5 || s.jobType == 6; };
    EXPECT_EQ(run(jobs), expected(dayRate));

    const StaffRanges depts = departments("E4101", "E4401");
    const auto inDepts = [](const Staff& s) { return s.department >= "E4101" && s.department <= "E4401"; };
    // Requires a non-empty expected set so that the equality below cannot pass with both sides
    // empty.
    ASSERT_FALSE(expected(inDepts).isEmpty());
    EXPECT_EQ(run(depts), expected(inDepts));

    StaffRanges birth;
    birth.birth = dates(19700101, 19891231);
    const auto born = [](const Staff& s) { return s.birth >= 19700101 && s.birth <= 19891231; };
    EXPECT_EQ(run(birth), expected(born));

    // Periods overlap the range; a period without end date (0) never matches.
    StaffRanges social;
    // The period clauses compare the stored end against the range start and the stored start
    // against the range end. An end of 0 is below any entered date, so it never matches.
    social.social = dates(20270101, 20270131);
    const auto insured = [](const Staff& s) {
        return s.socialTo != 0 && overlaps(s.socialFrom, s.socialTo, 20270101, 20270131);
    };
    ASSERT_FALSE(expected(insured).isEmpty());
    EXPECT_EQ(run(social), expected(insured));

    StaffRanges employment;
    // A one-day range matches any period that contains that day.
    employment.employment = dates(20260401, 20260401);
    const auto employed = [](const Staff& s) {
        return s.employTo != 0 && overlaps(s.employFrom, s.employTo, 20260401, 20260401);
    };
    EXPECT_EQ(run(employment), expected(employed));

    StaffRanges appointment;
    appointment.appointment = dates(20260901, 20260915);
    const auto appointed = [](const Staff& s) {
        for (const auto& a : s.appointments) {
            if (a.to != 0 && overlaps(a.from, a.to, 20260901, 20260915)) {
                return true;
            }
        }
        return false;
    };
    ASSERT_FALSE(expected(appointed).isEmpty());
    // The appointment range must select some but not all staff, so the OR-ed slot clause is shown
    // to filter.
    ASSERT_LT(expected(appointed).size(), model.staff().size());
    EXPECT_EQ(run(appointment), expected(appointed));

    // The expected set leaves out the job filter, so the test holds only while every sample job
    // type lies within 1 to 10.
    StaffRanges combined = depts;
    combined.staffFrom = codes.staffFrom;
    combined.staffTo = codes.staffTo;
    combined.jobFrom = 1;
    combined.jobTo = 10;
    combined.appointment = appointment.appointment;
    EXPECT_EQ(run(combined), expected([&](const Staff& s) { return inCodes(s) && inDepts(s) && appointed(s); }));
}

TEST_F(SampleSelection, OpenEndedPeriodsAndDepartmentValuesAreBound)
{
    // Three staff are edited: one insurance period with no end, one overlapping April 2001, and
    // one ending on 20010331. Only the overlapping one, first + 7, may be found.
    const int first = data.facts().firstStaffCode;
    // An insurance period without end date, and one that ends before the range.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(),
        QStringLiteral("UPDATE SKSYOKU SET SKFYMD = 20000101, SKEYMD = 0 WHERE SYOKCD = %1;"
                       "UPDATE SKSYOKU SET SKFYMD = 20000101, SKEYMD = 20010415 WHERE SYOKCD = %2;"
                       "UPDATE SKSYOKU SET SKFYMD = 20000101, SKEYMD = 20010331 WHERE SYOKCD = %3;")
            .arg(first)
            .arg(first + 7)
            .arg(first + 14)));
    StaffRanges social;
    social.social = dates(20010401, 20010430);
    EXPECT_EQ(run(social), QList<int>{first + 7});

    // A department text that would end a quoted literal is only a value.
    StaffRanges odd;
    // Bound as a plain value, this start text sorts after E4001, so no department lies between the
    // two ends and no row is returned.
    odd.departmentFrom = QStringLiteral("E4001' OR 'a'='a");
    odd.departmentTo = QStringLiteral("E4001");
    EXPECT_TRUE(run(odd).isEmpty());
}

TEST_F(SampleSelection, SortCascadeOrder)
{
    // Sorting pairs of kana and code breaks ties between equal kana by code, which is the order
    // that keys 2 then 1 ask for.
    QList<std::pair<QString, int>> byKana;
    for (const vek::sample::Staff& s : model.staff()) {
        byKana.append({s.kana, s.code});
    }
    std::sort(byKana.begin(), byKana.end());
    QList<int> expectedCodes;
    for (const auto& [kana, code] : byKana) {
        expectedCodes << code;
    }
    EXPECT_EQ(run({}, prfOrderMake({2, 1})), expectedCodes);

    QList<std::tuple<int, QString, int>> byJob;
    for (const vek::sample::Staff& s : model.staff()) {
        byJob.append({s.jobType, s.department, s.code});
    }
    std::sort(byJob.begin(), byJob.end());
    QList<int> jobOrder;
    for (const auto& [job, department, code] : byJob) {
        jobOrder << code;
    }
    // The tuple sort by job type, then department, then code mirrors keys 3, 4 and 1.
    EXPECT_EQ(run({}, prfOrderMake({3, 4, 1})), jobOrder);
}

} // namespace
} // namespace vek720
