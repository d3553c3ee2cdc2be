/*
 * Drives FinanceWork directly. start fixes the output kind, add sums each PaymentRow into a slot
 * and returns either a SumError or nothing, and slot, departments and recordCounter expose the
 * result. A grouped slot is numbered by block and holds cells by category (0 main pay, 1 overtime,
 * 2 holiday work, 3 other pay or bonus) and by school side. A per-record slot is numbered by the
 * running record count and also holds person values. A failing add must leave the tables as they
 * were.
 */
#include "finance_work.h"

#include <gtest/gtest.h>

namespace vek710 {
namespace {

using vek::Amount;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// A salary record: main pay in KYURYO, other pay as the rest of SSIKYU.
PaymentRow salary(std::int64_t block, const char* dept, std::int64_t pay, std::int64_t total, std::int64_t tax = 0)
{
    PaymentRow r;
    r.syokcd = n(1000001);
    r.syozok = QString::fromLatin1(dept);
    r.syrflg = block;
    r.kyuryo = n(pay);
    r.ssikyu = n(total);
    r.syotok = n(tax);
    return r;
}

PaymentRow bonus(std::int64_t block, const char* dept, std::int64_t kimatu, std::int64_t kinben, std::int64_t tax = 0)
{
    PaymentRow r;
    r.syokcd = n(2000002);
    r.syozok = QString::fromLatin1(dept);
    r.syrflg = block;
    r.kimatu = n(kimatu);
    r.kinben = n(kinben);
    // Keeps the total equal to the two bonus parts.
    r.ssikyu = n(kimatu + kinben);
    r.syotok = n(tax);
    return r;
}

// Side is 0 or 1 as schoolSide gives it; category runs below kCategoryCount.
const Cell& cell(const FinanceWork& w, int slot, int category, int side)
{
    return w.slot(slot).cells[static_cast<std::size_t>(category)][static_cast<std::size_t>(side)];
}

FinanceWork started(int kind)
{
    FinanceWork w;
    w.start(*outputKind(kind));
    return w;
}

TEST(FinanceWork, SalaryRulesPerCase)
{
    // One salary record summed alone; what each cell holds afterwards.
    struct Expect {
        int category;
        bool pay;
        std::int64_t amount;
        bool tax;
        std::int64_t taxAmount, taxCount, taxBase;
    };
    struct Case {
        const char* what;
        PaymentRow row;
        std::vector<Expect> cells; // cells not listed stay empty
    };
    // Other pay here is 163000 - 150000 - 3000 - 2000 = 8000. ktyogk and styogk cancel each other,
    // so they change no figure.
    PaymentRow all = salary(1, "E4012", 150000, 158000 + 3000 + 2000, 4000);
    all.ktyogk = n(500);
    all.styogk = n(-500);
    all.zangyo = n(3000);
    all.kyujit = n(2000);
    // With no main pay, category 0 is not a pay cell yet carries the tax count and base 5000, and
    // its tax amount stays 0 although syotok is 100. When both pays exist, the base is main plus
    // other pay, 158000. Overtime and holiday cells carry their own base and a count of 1 with tax
    // amount 0.
    const Case cases[] = {
        {"other pay only: taxed in the main line, counted once",
         salary(1, "E4012", 0, 5000, 100),
         {{0, false, 0, true, 0, 1, 5000}, {3, true, 5000, false, 0, 0, 0}}},
        {"main and other pay: one count, base of both",
         salary(1, "E4012", 150000, 158000, 3000),
         {{0, true, 150000, true, 3000, 1, 158000}, {3, true, 8000, false, 0, 0, 0}}},
        {"overtime and holiday work: own lines, tax count and base without amount",
         all,
         {{0, true, 150000, true, 4000, 1, 158000},
          {1, true, 3000, true, 0, 1, 3000},
          {2, true, 2000, true, 0, 1, 2000},
          {3, true, 8000, false, 0, 0, 0}}},
        {"nothing paid", salary(1, "E4012", 0, 0, 0), {}},
    };
    for (const Case& c : cases) {
        FinanceWork w = started(0);
        ASSERT_FALSE(w.add(c.row)) << c.what;
        for (int category = 0; category < kCategoryCount; ++category) {
            const Cell& got = cell(w, 1, category, 0);
            // Categories a case does not list must stay empty.
            Expect e{category, false, 0, false, 0, 0, 0};
            for (const Expect& x : c.cells) {
                if (x.category == category) {
                    e = x;
                }
            }
            EXPECT_EQ(got.payFlag, e.pay) << c.what << " category " << category;
            EXPECT_EQ(got.amount, n(e.amount)) << c.what << " category " << category;
            EXPECT_EQ(got.deductions[IncomeTax].flag, e.tax) << c.what << " category " << category;
            EXPECT_EQ(got.deductions[IncomeTax].amount, n(e.taxAmount)) << c.what << " category " << category;
            EXPECT_EQ(got.deductions[IncomeTax].count, n(e.taxCount)) << c.what << " category " << category;
            EXPECT_EQ(got.deductions[IncomeTax].base, n(e.taxBase)) << c.what << " category " << category;
            // E4012 is on side 0, so side 1 must stay empty in every case.
            EXPECT_FALSE(cell(w, 1, category, 1).payFlag) << c.what;
        }
    }
}

TEST(FinanceWork, InsurancesGoToMainPayCellOfTheirSide)
{
    FinanceWork w = started(2); // the difference kind sums as the salary
    PaymentRow r = salary(3, "E5001", 1000, 1000, 10);
    r.kenko = n(50);
    r.kosei = n(70);
    r.koyou = n(6);
    ASSERT_FALSE(w.add(r));
    // The same row twice doubles each sum: social insurance (kenko + kosei) 2 × 120 = 240,
    // employment 2 × 6 = 12, tax 2 × 10 = 20, while the insurance count stays 0.
    ASSERT_FALSE(w.add(r));
    const Cell& c = cell(w, 3, 0, 1);
    EXPECT_TRUE(c.deductions[SocialInsurance].flag);
    EXPECT_EQ(c.deductions[SocialInsurance].amount, n(240));
    EXPECT_EQ(c.deductions[SocialInsurance].count, n(0));
    EXPECT_EQ(c.deductions[EmploymentInsurance].amount, n(12));
    EXPECT_EQ(c.deductions[IncomeTax].amount, n(20));
    EXPECT_EQ(c.tally, 1); // the same department twice
    // E5001 is on side 1, so the side-0 cell of the slot gets nothing.
    EXPECT_FALSE(cell(w, 3, 0, 0).deductions[SocialInsurance].flag);
}

TEST(FinanceWork, BlockKeepsSchoolSidesApartAndTakesTheLastDepartment)
{
    FinanceWork w = started(0);
    ASSERT_FALSE(w.add(salary(2, "E4001", 100, 100)));
    ASSERT_FALSE(w.add(salary(2, "E4002", 200, 200)));
    ASSERT_FALSE(w.add(salary(2, "E5001", 400, 400)));
    // E4001 and E4002 share side 0 (100 + 200 = 300, two departments), and E5001 is alone on side
    // 1. The slot keeps the department added last, and departments() lists them in order of first
    // appearance.
    EXPECT_EQ(cell(w, 2, 0, 0).amount, n(300));
    EXPECT_EQ(cell(w, 2, 0, 0).tally, 2);
    EXPECT_EQ(cell(w, 2, 0, 1).amount, n(400));
    EXPECT_EQ(cell(w, 2, 0, 1).tally, 1);
    EXPECT_TRUE(w.slot(2).used);
    EXPECT_EQ(w.slot(2).department, 5001);
    EXPECT_FALSE(w.slot(1).used);
    EXPECT_EQ(w.departments()[0], 4001);
    EXPECT_EQ(w.departments()[2], 5001);
}

TEST(FinanceWork, DeductionTotalAloneCountsTheDepartment)
{
    // A row with only a deduction total raises the tally without setting the pay or tax flag. In
    // the file test, a tally of 2 then gives a zero pay line and a tally of 1 gives none.
    for (int departments : {1, 2}) {
        FinanceWork w = started(0);
        for (int d = 0; d < departments; ++d) {
            PaymentRow r = salary(1, d == 0 ? "E4001" : "E4002", 0, 0);
            r.kougok = n(500);
            ASSERT_FALSE(w.add(r));
        }
        const Cell& c = cell(w, 1, 0, 0);
        EXPECT_EQ(c.tally, departments);
        EXPECT_FALSE(c.payFlag);
        EXPECT_FALSE(c.deductions[IncomeTax].flag);
    }
}

TEST(FinanceWork, BonusKindsSumIntoCategoryThree)
{
    // Kinds 1 and 6 both sum kimatu 300000 + kinben 200000 = 500000 into category 3, which is also
    // the tax base. Social insurance is 1000 + 2000 = 3000.
    for (int kind : {1, 6}) {
        FinanceWork w = started(kind);
        PaymentRow r = bonus(4, "E4100", 300000, 200000, 25000);
        r.kenko = n(1000);
        r.kosei = n(2000);
        r.koyou = n(300);
        r.zangyo = n(999); // not a bonus amount
        ASSERT_FALSE(w.add(r));
        const Cell& c = cell(w, 4, 3, 0);
        EXPECT_TRUE(c.payFlag);
        EXPECT_EQ(c.amount, n(500000));
        EXPECT_EQ(c.deductions[IncomeTax].amount, n(25000));
        EXPECT_EQ(c.deductions[IncomeTax].count, n(1));
        EXPECT_EQ(c.deductions[IncomeTax].base, n(500000));
        EXPECT_EQ(c.deductions[SocialInsurance].amount, n(3000));
        EXPECT_EQ(c.deductions[EmploymentInsurance].amount, n(300));
        EXPECT_EQ(c.tally, 1);
        // Categories 0 to 2 stay untouched on both sides, zangyo included.
        for (int category = 0; category < 3; ++category) {
            for (int side = 0; side < 2; ++side) {
                const Cell& empty = cell(w, 4, category, side);
                EXPECT_FALSE(empty.payFlag || empty.deductions[0].flag || empty.deductions[1].flag
                             || empty.deductions[2].flag || empty.tally > 0);
            }
        }
        EXPECT_FALSE(w.slot(4).person[MainPay].set); // person values only per record
    }
}

TEST(FinanceWork, PerRecordSlotsAndPersonValues)
{
    // Kind 3 gives each record the next slot by recordCounter, whatever its block.
    FinanceWork w = started(3);
    PaymentRow withPay = salary(9, "E4001", 8000, 9500, 0);
    withPay.zangyo = n(1000);
    withPay.koyou = n(30);
    PaymentRow noPay = salary(9, "E5001", 0, 700, 0);
    noPay.kenko = n(40);
    ASSERT_FALSE(w.add(withPay));
    ASSERT_FALSE(w.add(noPay));
    EXPECT_EQ(w.recordCounter(), 2);
    EXPECT_FALSE(w.slot(9).used); // the block number is not the slot
    const Slot& first = w.slot(1);
    EXPECT_EQ(first.department, 4001);
    EXPECT_TRUE(first.person[MainPay].set);
    EXPECT_EQ(first.person[MainPay].value, n(8000));
    EXPECT_TRUE(first.person[PersonIncomeTax].set); // set with the main pay, even when 0
    EXPECT_EQ(first.person[PersonIncomeTax].value, n(0));
    EXPECT_EQ(first.person[Overtime].value, n(1000));
    // Other pay is 9500 - 8000 - 1000 = 500.
    EXPECT_EQ(first.person[OtherPay].value, n(500));
    EXPECT_FALSE(first.person[HolidayWork].set);
    EXPECT_FALSE(first.person[PersonSocialInsurance].set);
    EXPECT_EQ(first.person[PersonEmploymentInsurance].value, n(30));

    const Slot& second = w.slot(2);
    EXPECT_TRUE(second.used);
    // Without main pay neither main pay nor income tax is set, and the whole total of 700 becomes
    // other pay.
    EXPECT_FALSE(second.person[MainPay].set);
    EXPECT_FALSE(second.person[PersonIncomeTax].set);
    EXPECT_EQ(second.person[OtherPay].value, n(700));
    EXPECT_EQ(second.person[PersonSocialInsurance].value, n(40));
    EXPECT_EQ(second.staffCode, n(1000001));
}

TEST(FinanceWork, DepartmentNumbers)
{
    struct Case {
        const char* code;
        std::optional<std::int32_t> number;
        int side;
    };
    const Case cases[] = {
        {"E4012", 4012, 0},         {"E5001", 5001, 1},    {"E0000", 0, 1},
        {"X4001", 4001, 1},         {"e4001", 4001, 1},    {"E", std::nullopt, 1},
        {"E40A1", std::nullopt, 0}, {"", std::nullopt, 1}, {"E-401", std::nullopt, 1},
    };
    // The first character is skipped whatever it is, and the rest must be all digits, so an empty
    // rest, a sign or a letter gives nullopt. In these cases side 0 goes with exactly the codes
    // starting with E4, even when the number is invalid.
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(FinanceWork::departmentNumber(code), c.number) << c.code;
        EXPECT_EQ(FinanceWork::schoolSide(code), c.side) << c.code;
    }
}

TEST(FinanceWork, DepartmentZeroLeavesItsPositionFree)
{
    FinanceWork w = started(0);
    ASSERT_FALSE(w.add(salary(1, "E0000", 100, 100)));
    // Department 0 leaves its entry at 0, which counts as a free position, so the next new
    // department, 5001, is stored there.
    EXPECT_EQ(w.departments()[0], 0);
    ASSERT_FALSE(w.add(salary(1, "E5001", 100, 100)));
    EXPECT_EQ(w.departments()[0], 5001);
    // Both took position 0 of the same cell: the tally counts them once.
    EXPECT_EQ(cell(w, 1, 0, 1).tally, 1);
}

TEST(FinanceWork, ErrorsStopWithoutChangingTheTables)
{
    struct Case {
        const char* what;
        int kind;
        int before; // records added first (distinct departments, or per-record slots)
        PaymentRow row;
        SumError::Kind error;
        bool endsProgram;
    };
    // Department faults end the program, while block and record faults only stop the run. The
    // limits shown are 401 departments, blocks 0 to 299, and 299 records for kind 3.
    const Case cases[] = {
        {"invalid department", 0, 0, salary(1, "E12X4", 1, 1), SumError::Kind::InvalidDepartment, true},
        {"402nd department", 0, 401, salary(1, "E9999", 1, 1), SumError::Kind::TooManyDepartments, true},
        {"block 300", 0, 0, salary(300, "E4001", 1, 1), SumError::Kind::BlockOutOfRange, false},
        {"negative block", 1, 0, bonus(-1, "E4001", 1, 1), SumError::Kind::BlockOutOfRange, false},
        {"300th record", 3, 299, salary(1, "E4001", 1, 1), SumError::Kind::TooManyRecords, false},
    };
    for (const Case& c : cases) {
        FinanceWork w = started(c.kind);
        for (int i = 0; i < c.before; ++i) {
            // Departments E0001, E0002 and on, each one new; for kind 3 each also takes a slot.
            ASSERT_FALSE(w.add(salary(1, qPrintable(QStringLiteral("E%1").arg(i + 1, 4, 10, QLatin1Char('0'))), 5, 5)));
        }
        const int counter = w.recordCounter();
        const auto departments = w.departments();
        const std::optional<SumError> error = w.add(c.row);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->kind, c.error) << c.what;
        EXPECT_EQ(error->endsProgram(), c.endsProgram) << c.what;
        // The counter and department list must equal their values from before the failing add.
        EXPECT_EQ(w.recordCounter(), counter) << c.what;
        EXPECT_EQ(w.departments(), departments) << c.what;
    }
}

TEST(FinanceWork, ErrorTextsNameTheRecord)
{
    SumError block{SumError::Kind::BlockOutOfRange, n(1234567), QStringLiteral("E4012"), 300};
    // Record errors name the staff code padded to seven digits and the department, then the stop
    // text. Department errors carry neither.
    EXPECT_EQ(block.text(),
              QStringLiteral("ブロック番号 300 は扱えません（0 から 299 まで）。[ 職員コード 1234567  所属 E4012 ]"
                             "\r\n\r\n処理を中止します。"));
    SumError records{SumError::Kind::TooManyRecords, n(42), QStringLiteral("E5001"), 1};
    EXPECT_EQ(records.text(),
              QStringLiteral("作成できるデータは 299 件までです。[ 職員コード 0000042  所属 E5001 ]"
                             "\r\n\r\n処理を中止します。"));
    EXPECT_EQ((SumError{SumError::Kind::InvalidDepartment, {}, {}, 0}.text()),
              QStringLiteral("無効な所属コードが含まれています。"));
    EXPECT_EQ((SumError{SumError::Kind::TooManyDepartments, {}, {}, 0}.text()),
              QStringLiteral("想定された所属数を越えています。"));
}

TEST(FinanceWork, StartEmptiesEverything)
{
    FinanceWork w = started(3);
    ASSERT_FALSE(w.add(salary(1, "E4001", 5, 5)));
    // start with the same kind drops the record count, slots and department list, so the next add
    // starts from slot 1 again.
    w.start(*outputKind(3));
    EXPECT_EQ(w.recordCounter(), 0);
    EXPECT_FALSE(w.slot(1).used);
    EXPECT_EQ(w.departments()[0], 0);
    ASSERT_FALSE(w.add(salary(1, "E4001", 5, 5)));
    EXPECT_EQ(cell(w, 1, 0, 0).tally, 1);
}

} // namespace
} // namespace vek710
