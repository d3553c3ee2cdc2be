/*
 * Builds payment lines with buildFinanceFile from a FinanceWork made by the summed helper and
 * fixed ExportEntries. It then compares whole lines, or single comma fields, with text put
 * together by head, pay and deduct. Each line has 24 comma-separated fields: 14 shared head
 * fields, then flag 1 for a pay line or flag 2 for a deduction line, followed by that line's own
 * fields. The date comes from a callable, so tests pin it with fixedDay or count its calls. A
 * failure must set error and leave no lines at all.
 */
#include "finance_file.h"

#include <gtest/gtest.h>

namespace vek710 {
namespace {

using vek::Amount;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// The title for kind 0 in month 4: five characters padded with 15 full-width spaces (U+3000) to
// the 20 characters fileTitle yields.
const QString kTitleSalary4 = QStringLiteral("４月分給与") + QString(15, QChar(0x3000));

// Every field here shows up in head. Account 3 is written as "03", the empty specialCode as four
// spaces, and zfsai loses its spaces to become "12345" ahead of the department number in field 9.
// zfkyu, zfsya and zfkoyo give the deduction codes 234, 007 and 050 by their last three digits.
ExportEntries entries()
{
    ExportEntries e;
    e.month = 202604;
    e.fiscalYear = 2026;
    e.orderDate = 20260401;
    e.dueDate = 20260421;
    e.firstSequence = n(1);
    e.account = n(3);
    e.specialCode = QString();
    e.codes.zfkyu = n(1234);
    e.codes.zfsyo = n(1235);
    e.codes.zfsag = n(1236);
    e.codes.zfsya = n(7);
    e.codes.zfkoyo = n(2050);
    e.codes.zfhaito = QStringLiteral("HAI");
    e.codes.zfsai = QStringLiteral(" 12345 ");
    return e;
}

// Every line's field 1 reads 20260425 from this.
QDate fixedDay()
{
    return QDate(2026, 4, 25);
}

// Sets only the staff code, department, block (syrflg), main pay (kyuryo) and total (ssikyu).
// Whatever the total holds above the main pay counts as other pay in these tests.
PaymentRow row(std::int64_t block, const char* dept, std::int64_t pay, std::int64_t total)
{
    PaymentRow r;
    r.syokcd = n(7654321);
    r.syozok = QString::fromLatin1(dept);
    r.syrflg = block;
    r.kyuryo = n(pay);
    r.ssikyu = n(total);
    return r;
}

// The common head of a line (fields 0 to 13) for the entries above.
QString head(const char* seq, const char* dept, const char* mode, const QString& title = kTitleSalary4,
             const char* special = "    ")
{
    // Field 1 is the date, 2 the sequence, 6 and 7 the order and due dates, 9 the trimmed zfsai
    // with the department number, 10 the account, and 11 the mode: 0100 for kinds 0 and 1 here,
    // 0201 for the per-record kind 3.
    return QStringLiteral("E1200,20260425,%1,2026,0,2,20260401,20260421,1,12345E%2,03,%3,%4,%5")
        .arg(QLatin1String(seq), QLatin1String(dept), QLatin1String(mode), title, QLatin1String(special));
}

// Pay tail: flag 1, school code (121 for the E4 departments and 131 for E5 in these tests), two
// fixed codes, zfhaito padded to five, a 12-digit amount and four empty deduction fields.
QString pay(const QString& head, const char* school, const char* amount)
{
    return head + QStringLiteral(",1,%1,0100,0200,HAI  ,%2,,,,").arg(QLatin1String(school), QLatin1String(amount));
}

// Deduction tail: flag 2, five empty pay fields, then a three-digit code, a 12-digit amount, a
// five-digit count and a 12-digit base.
QString deduct(const QString& head, const char* code, const char* amount, const char* count, const char* base)
{
    return head
        + QStringLiteral(",2,,,,,,%1,%2,%3,%4")
              .arg(QLatin1String(code), QLatin1String(amount), QLatin1String(count), QLatin1String(base));
}

// Fails the test if any add reports a SumError. The kind must be 0 to 6, since outputKind's result
// is dereferenced.
FinanceWork summed(int kind, const std::vector<PaymentRow>& rows)
{
    FinanceWork w;
    w.start(*outputKind(kind));
    for (const PaymentRow& r : rows) {
        EXPECT_FALSE(w.add(r));
    }
    return w;
}

TEST(FinanceFile, GroupedBlockWithOneElementaryDepartment)
{
    PaymentRow r = row(1, "E4012", 150000, 160000);
    r.syotok = n(3000);
    r.kenko = n(7000);
    r.kosei = n(13000);
    r.koyou = n(900);
    r.kougok = n(23900);
    // Block 1 gives two sequences: 001 carries the main pay 150000 and its deductions, and 002 the
    // other pay 160000 - 150000 = 10000. Social insurance sums kenko 7000 and kosei 13000 into
    // 20000. The income tax base is the total 160000 with count 1, while the insurance lines have
    // count and base 0, and kougok gets no line of its own.
    const FinanceFile file = buildFinanceFile(summed(0, {r}), entries(), fixedDay);
    ASSERT_TRUE(file.ok()) << file.error->toStdString();
    const QString h1 = head("001", "4012", "0100");
    const QString h2 = head("002", "4012", "0100");
    const QStringList expected{
        pay(h1, "121", "000000150000"),
        deduct(h1, "234", "000000003000", "00001", "000000160000"),
        deduct(h1, "007", "000000020000", "00000", "000000000000"),
        deduct(h1, "050", "000000000900", "00000", "000000000000"),
        pay(h2, "121", "000000010000"),
    };
    EXPECT_EQ(file.lines, expected);
    // Pay and deduction lines alike carry 24 fields.
    for (const QString& line : file.lines) {
        EXPECT_EQ(line.count(u','), 23);
    }
}

TEST(FinanceFile, CellsWithoutPayStillGetTheirPayLine)
{
    // Block 1: other pay only (income tax line in category 0, pay in category 3).
    // Block 2: two departments with only a deduction total: a pay line of 0.
    // Block 3: one such department: nothing.
    PaymentRow other = row(1, "E5001", 0, 5000);
    other.syotok = n(100);
    PaymentRow onlyTotal1 = row(2, "E5002", 0, 0);
    onlyTotal1.kougok = n(10);
    PaymentRow onlyTotal2 = row(2, "E5003", 0, 0);
    onlyTotal2.kougok = n(10);
    PaymentRow onlyTotal3 = row(3, "E5004", 0, 0);
    onlyTotal3.kougok = n(10);
    const FinanceFile file =
        buildFinanceFile(summed(0, {other, onlyTotal1, onlyTotal2, onlyTotal3}), entries(), fixedDay);
    ASSERT_TRUE(file.ok());
    // Sequences run across blocks: block 1 takes 001 and 002, block 2 takes 003. The income tax
    // line has amount 0 although syotok is 100, with base 5000 from the total. Block 2's line
    // names E5003, the last department added to it.
    const QStringList expected{
        pay(head("001", "5001", "0100"), "131", "000000000000"),
        deduct(head("001", "5001", "0100"), "234", "000000000000", "00001", "000000005000"),
        pay(head("002", "5001", "0100"), "131", "000000005000"),
        pay(head("003", "5003", "0100"), "131", "000000000000"),
    };
    EXPECT_EQ(file.lines, expected);
}

TEST(FinanceFile, PerRecordLines)
{
    PaymentRow withPay = row(4, "E4001", 8000, 9500);
    withPay.zangyo = n(1000);
    withPay.syotok = n(0);
    withPay.koyou = n(30);
    PaymentRow noPay = row(4, "E0812", 0, 700);
    noPay.kenko = n(40);
    ExportEntries e = entries();
    // Kind 3 gives each record its own sequence. The first record's overtime 1000 and remaining
    // 500 get no lines; only the tax base 9500 holds them. Its income tax line is written at
    // amount 0. The second record, with no main pay, gets a zero pay line with an empty school
    // field and no income tax line, and its total 700 is not written.
    const FinanceFile file = buildFinanceFile(summed(3, {withPay, noPay}), e, fixedDay);
    ASSERT_TRUE(file.ok());
    const QStringList expected{
        pay(head("001", "4001", "0201"), "121", "000000008000"),
        deduct(head("001", "4001", "0201"), "234", "000000000000", "00001", "000000009500"),
        deduct(head("001", "4001", "0201"), "050", "000000000030", "00000", "000000000000"),
        pay(head("002", "0812", "0201"), "", "000000000000"),
        deduct(head("002", "0812", "0201"), "007", "000000000040", "00000", "000000000000"),
    };
    EXPECT_EQ(file.lines, expected);
}

TEST(FinanceFile, SequenceTitleAndTextFields)
{
    ExportEntries e = entries();
    // Sequence 998 shows numbers growing past three digits. Month 202603 with kind 1 picks the
    // title 期末手当. AB is padded to four, zfhaito 1234567 is cut to 12345, and account 123 keeps all
    // its digits.
    e.firstSequence = n(998);
    e.month = 202603;
    e.specialCode = QStringLiteral("AB");
    e.codes.zfhaito = QStringLiteral("1234567");
    e.account = n(123);
    const FinanceFile file =
        buildFinanceFile(summed(1, {row(1, "E4001", 0, 0), row(2, "E4002", 0, 0), row(3, "E4003", 0, 0)}), e, fixedDay);
    // Bonus records with no bonus and no deduction total give nothing; give them bonuses.
    EXPECT_TRUE(file.lines.isEmpty());

    std::vector<PaymentRow> rows;
    for (int b = 1; b <= 3; ++b) {
        PaymentRow r = row(b, "E4001", 0, 0);
        r.kimatu = n(1000 * b);
        rows.push_back(r);
    }
    const FinanceFile bonusFile = buildFinanceFile(summed(1, rows), e, fixedDay);
    ASSERT_TRUE(bonusFile.ok());
    // Each block gives a pay line and an income tax line that shares its sequence, so the
    // sequences run 998, 998, 999, 999, 1000, 1000.
    ASSERT_EQ(bonusFile.lines.size(), 6);
    const QString title = QStringLiteral("期末手当") + QString(16, QChar(0x3000));
    EXPECT_EQ(bonusFile.lines[0],
              QStringLiteral("E1200,20260425,998,2026,0,2,20260401,20260421,1,12345E4001,123,0100,%1,AB  ,1,121,0100,"
                             "0200,12345,000000001000,,,,")
                  .arg(title));
    // Bonus income tax takes its code from zfsyo, so 235, with amount 0, count 1 and base 1000.
    EXPECT_EQ(bonusFile.lines[1].section(u',', 20), QStringLiteral("235,000000000000,00001,000000001000"));
    EXPECT_EQ(bonusFile.lines[2].section(u',', 2, 2), QStringLiteral("999"));
    EXPECT_EQ(bonusFile.lines[4].section(u',', 2, 2), QStringLiteral("1000"));
    EXPECT_EQ(bonusFile.lines[5].section(u',', 2, 2), QStringLiteral("1000"));
}

TEST(FinanceFile, EachLineTakesTheDateWhenItIsBuilt)
{
    int calls = 0;
    const Today crossingMidnight = [&calls] { return ++calls <= 1 ? QDate(2026, 4, 30) : QDate(2026, 5, 1); };
    PaymentRow r = row(1, "E4012", 1000, 1000);
    r.syotok = n(10);
    const FinanceFile file = buildFinanceFile(summed(0, {r}), entries(), crossingMidnight);
    ASSERT_EQ(file.lines.size(), 2);
    EXPECT_EQ(file.lines[0].section(u',', 1, 1), QStringLiteral("20260430"));
    EXPECT_EQ(file.lines[1].section(u',', 1, 1), QStringLiteral("20260501"));
}

TEST(FinanceFile, FractionsOfAYenRoundHalfUp)
{
    PaymentRow r = row(1, "E4012", 0, 0);
    // 100.5 rounds up to 101 and 2.4999 down to 2: the value is rounded once, not step by step.
    // lines[2] is the employment insurance line, after the pay and income tax lines.
    r.kyuryo = Amount::parseOrZero(u"100.5");
    r.ssikyu = r.kyuryo;
    r.koyou = Amount::parseOrZero(u"2.4999");
    const FinanceFile file = buildFinanceFile(summed(0, {r}), entries(), fixedDay);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.lines[0].section(u',', 19, 19), QStringLiteral("000000000101"));
    EXPECT_EQ(file.lines[2].section(u',', 21, 21), QStringLiteral("000000000002"));
}

TEST(FinanceFile, ValuesTheFieldsCannotCarryStopTheBuild)
{
    struct Case {
        const char* what;
        int kind;
        PaymentRow row;
        ExportEntries entries;
        const char* message;
    };
    // Other pay is -20000 here, and the message names the income tax base, which holds other pay
    // in a block without main pay.
    PaymentRow refund = row(5, "E4012", 0, -20000); // a refund: other pay below 0
    PaymentRow taxRefund = row(6, "E4012", 1000, 1000);
    taxRefund.syotok = n(-300);
    PaymentRow dailyRefund = row(1, "E5001", -8000, -8000);
    PaymentRow huge = row(7, "E4012", 0, 0);
    // 10^12 has 13 digits, one more than an amount field holds.
    huge.kyuryo = n(1000000000000);
    huge.ssikyu = huge.kyuryo;
    ExportEntries comma = entries();
    comma.codes.zfsai = QStringLiteral("12,45");
    ExportEntries notCp932 = entries();
    // The emoji lies outside code page 932; the message names it by code point in lower-case hex.
    notCp932.specialCode = QStringLiteral("A😀");
    const Case cases[] = {
        {"negative other pay", 0, refund, entries(),
         "ブロック 5 の所得税の課税対象額がマイナス（-20000）になるため、ファイルに書けません。"},
        {"negative income tax", 0, taxRefund, entries(),
         "ブロック 6 の所得税の控除額がマイナス（-300）になるため、ファイルに書けません。"},
        {"negative per-record pay", 3, dailyRefund, entries(),
         "職員コード 7654321（所属 E5001）の支給額がマイナス（-8000）になるため、ファイルに書けません。"},
        {"thirteen digits", 0, huge, entries(),
         "ブロック 7 の支給額（本給）が12桁に収まらないため、ファイルに書けません。"},
        {"comma in a code", 0, row(1, "E4001", 1, 1), comma, "債権者コードにカンマ（,）は使えません。"},
        {"character outside code page 932", 0, row(1, "E4001", 1, 1), notCp932,
         "特別執行コードの文字「😀」（U+1f600）はファイルに書けません。"},
    };
    for (const Case& c : cases) {
        const FinanceFile file = buildFinanceFile(summed(c.kind, {c.row}), c.entries, fixedDay);
        ASSERT_FALSE(file.ok()) << c.what;
        EXPECT_TRUE(file.lines.isEmpty()) << c.what;
        // Every failure message ends with a blank line and the stop text.
        EXPECT_EQ(*file.error, QString::fromUtf8(c.message) + QStringLiteral("\r\n\r\n処理を中止します。")) << c.what;
    }
}

TEST(FinanceFile, ANegativeIntermediateSumThatEndsPositiveIsWritten)
{
    // The block sum goes -500 and then 300; only the final sum is checked for sign, so 300 is
    // written.
    const FinanceFile file =
        buildFinanceFile(summed(0, {row(1, "E4012", -500, -500), row(1, "E4013", 800, 800)}), entries(), fixedDay);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.lines[0].section(u',', 19, 19), QStringLiteral("000000000300"));
}

} // namespace
} // namespace vek710
