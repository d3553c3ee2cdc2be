/*
 * Checks the fixed table of output kinds from outputKind and the text helpers built on it: list
 * texts, SQL selection criteria with one placeholder, slot modes, file titles, deduction codes and
 * padding. Indices 0 to 6 are valid and anything else yields nullptr, which callers must check
 * before dereferencing.
 */
#include "finance_kinds.h"

#include <gtest/gtest.h>

namespace vek710 {
namespace {

using vek::Amount;

TEST(FinanceKinds, ListTextsAndSelectionsAreTheSystems)
{
    struct Case {
        int index;
        const char* text;
        const char* criteria;
        SlotMode mode;
    };
    const Case cases[] = {
        {0, "1:給　与", "KYUSYU IN(1,4) AND KYUSEQ <> 8 AND SYOSYU NOT IN(5, 6) AND SYRFLG <> 0 AND SKYUYM = ?",
         SlotMode::Grouped},
        {1, "2:期末勤勉", "KYUSYU in(2,5) AND SYOSYU NOT IN(5, 6) AND SYRFLG <> 0 AND SKYUYM = ?", SlotMode::Grouped},
        {2, "3:差　額", "KYUSYU = 3 AND SYRFLG <> 0 AND SKYUYM = ?", SlotMode::Grouped},
        {3, "4:日額者（給与）", "KYUSYU IN(1,4) AND KYUSEQ <> 8 AND SYOSYU  IN(5, 6)   AND SYRFLG <> 0 AND SKYUYM = ?",
         SlotMode::PerRecord},
        {4, "5:日額者（期末）", "KYUSYU in(2,5) AND SYOSYU  IN(5, 6)   AND SYRFLG <> 0 AND SKYUYM = ?",
         SlotMode::PerRecord},
        {5, "6:日額者（給与一括）",
         "KYUSYU IN(1,4) AND KYUSEQ <> 8 AND SYOSYU  IN(5, 6)   AND SYRFLG <> 0 AND SKYUYM = ?", SlotMode::Grouped},
        {6, "7:日額者（期末一括）", "KYUSYU in(2,5) AND SYOSYU  IN(5, 6)   AND SYRFLG <> 0 AND SKYUYM = ?",
         SlotMode::Grouped},
    };
    for (const Case& c : cases) {
        const OutputKind* kind = outputKind(c.index);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(QString::fromUtf8(kind->listText), QString::fromUtf8(c.text));
        // Criteria are compared character for character, double spaces included, so changing their
        // spacing fails this test. Only kinds 3 and 4 sum per record.
        EXPECT_EQ(selectionCriteria(*kind), QString::fromLatin1(c.criteria)) << c.index;
        EXPECT_EQ(kind->mode, c.mode) << c.index;
    }
    EXPECT_EQ(outputKind(-1), nullptr);
    EXPECT_EQ(outputKind(7), nullptr);
    EXPECT_EQ(selectionOrder(), QStringLiteral("SYRFLG, SYOZOK"));
}

TEST(FinanceKinds, TitlesArePaddedToTwentyFullWidthCharacters)
{
    struct Case {
        int kind;
        int month;
        const char* title;
    };
    const Case cases[] = {
        {0, 1, "１月分給与"}, {0, 12, "１２月分給与"}, {3, 4, "４月分給与"},    {5, 10, "１０月分給与"},
        {1, 3, "期末手当"},   {1, 6, "期末勤勉手当"},  {1, 12, "期末勤勉手当"}, {2, 3, "差額"},
        {4, 6, "期末手当"},   {6, 12, "期末手当"},
    };
    for (const Case& c : cases) {
        // Months are written in full-width digits. Kind 1 gives 期末勤勉手当 in months 6 and 12 and 期末手当
        // in month 3, while kinds 4 and 6 give 期末手当. Every title is padded with U+3000 to exactly
        // 20 characters.
        const QString title = fileTitle(*outputKind(c.kind), c.month);
        const QString expected = QString::fromUtf8(c.title);
        EXPECT_EQ(title.size(), 20);
        EXPECT_EQ(title, expected + QString(20 - expected.size(), QChar(0x3000))) << c.kind << " " << c.month;
    }
}

TEST(FinanceKinds, DeductionCodesByKindAreTheLastThreeOfFourDigits)
{
    vek::FinanceCodes codes;
    codes.zfkyu = Amount::fromInt(1234);
    codes.zfsyo = Amount::fromInt(56);
    codes.zfsag = Amount::fromInt(9);
    codes.zfsya = Amount::fromInt(7);
    codes.zfkoyo = Amount::fromInt(2020);
    struct Case {
        int kind;
        DeductionKind deduction;
        const char* code;
    };
    // Income tax code by kind: zfkyu for 0, 3 and 5, zfsyo for 1, 4 and 6, zfsag for 2. The
    // insurances use zfsya and zfkoyo for the kinds tested. Each code is the last three digits
    // zero-padded, so 56 gives 056 and 2020 gives 020.
    const Case cases[] = {
        {0, IncomeTax, "234"},           {3, IncomeTax, "234"},           {5, IncomeTax, "234"},
        {1, IncomeTax, "056"},           {4, IncomeTax, "056"},           {6, IncomeTax, "056"},
        {2, IncomeTax, "009"},           {0, SocialInsurance, "007"},     {1, SocialInsurance, "007"},
        {2, EmploymentInsurance, "020"}, {4, EmploymentInsurance, "020"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deductionCode(*outputKind(c.kind), c.deduction, codes), QString::fromLatin1(c.code))
            << c.kind << " " << c.deduction;
    }
}

TEST(FinanceKinds, PaddingHelpers)
{
    // padCut pads with spaces and cuts to the width. zeroPadded pads with zeros but never cuts, so
    // 1234 at width 3 stays 1234.
    EXPECT_EQ(padCut(QString(), 4), QStringLiteral("    "));
    EXPECT_EQ(padCut(QStringLiteral("12"), 5), QStringLiteral("12   "));
    EXPECT_EQ(padCut(QStringLiteral("1234567"), 6), QStringLiteral("123456"));
    EXPECT_EQ(zeroPadded(7, 3), QStringLiteral("007"));
    EXPECT_EQ(zeroPadded(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(zeroPadded(0, 2), QStringLiteral("00"));
}

} // namespace
} // namespace vek710
