/*
 * Describes the seven output kinds and turns a kind and the screen's month into the selection,
 * title and deduction codes of the file's lines, with the padding helpers the line builder uses.
 */
#include "finance_kinds.h"

#include "full_width_digits.h"

namespace vek710 {

namespace {

constexpr int kTitleWidth = 20;
constexpr char16_t kFullWidthBlank = u'\u3000';

} // namespace

const std::array<OutputKind, kOutputKindCount>& outputKinds()
{
    // Built once on first call; the list index is the array index, so reordering entries changes
    // what each list item selects. Items 4 and 6, and 5 and 7, share filter, rule and title and
    // differ only in slot mode.
    static const std::array<OutputKind, kOutputKindCount> kinds{{
        {"1:給　与", "KYUSYU IN(1,4) AND KYUSEQ <> 8 AND SYOSYU NOT IN(5, 6) AND ", SumRule::Salary, SlotMode::Grouped,
         TitleRule::MonthSalary},
        {"2:期末勤勉", "KYUSYU in(2,5) AND SYOSYU NOT IN(5, 6) AND ", SumRule::Bonus, SlotMode::Grouped,
         TitleRule::TermEndDiligence},
        {"3:差　額", "KYUSYU = 3 AND ", SumRule::Difference, SlotMode::Grouped, TitleRule::Difference},
        {"4:日額者（給与）", "KYUSYU IN(1,4) AND KYUSEQ <> 8 AND SYOSYU  IN(5, 6)   AND ", SumRule::Salary,
         SlotMode::PerRecord, TitleRule::MonthSalary},
        {"5:日額者（期末）", "KYUSYU in(2,5) AND SYOSYU  IN(5, 6)   AND ", SumRule::Bonus, SlotMode::PerRecord,
         TitleRule::TermEnd},
        {"6:日額者（給与一括）", "KYUSYU IN(1,4) AND KYUSEQ <> 8 AND SYOSYU  IN(5, 6)   AND ", SumRule::Salary,
         SlotMode::Grouped, TitleRule::MonthSalary},
        {"7:日額者（期末一括）", "KYUSYU in(2,5) AND SYOSYU  IN(5, 6)   AND ", SumRule::Bonus, SlotMode::Grouped,
         TitleRule::TermEnd},
    }};
    return kinds;
}

const OutputKind* outputKind(int index)
{
    if (index < 0 || index >= kOutputKindCount) {
        return nullptr;
    }
    return &outputKinds()[static_cast<std::size_t>(index)];
}

QString selectionCriteria(const OutputKind& kind)
{
    // Each filter ends in "AND ", so plain concatenation gives a whole condition, e.g. for item 3
    // "KYUSYU = 3 AND SYRFLG <> 0 AND SKYUYM = ?".
    return QString::fromLatin1(kind.filter) + QStringLiteral("SYRFLG <> 0 AND SKYUYM = ?");
}

QString selectionOrder()
{
    return QStringLiteral("SYRFLG, SYOZOK");
}

QString fileTitle(const OutputKind& kind, int month)
{
    QString title;
    switch (kind.title) {
    case TitleRule::MonthSalary:
        title = vek::fullWidthDigits(month) + QStringLiteral("月分給与");
        break;
    case TitleRule::TermEndDiligence:
        title = month == 3 ? QStringLiteral("期末手当") : QStringLiteral("期末勤勉手当");
        break;
    case TitleRule::Difference:
        title = QStringLiteral("差額");
        break;
    case TitleRule::TermEnd:
        title = QStringLiteral("期末手当");
        break;
    }
    // The third argument cuts a longer title, so the result is exactly 20 characters either way.
    return title.leftJustified(kTitleWidth, QChar(kFullWidthBlank), true);
}

QString deductionCode(const OutputKind& kind, DeductionKind deduction, const vek::FinanceCodes& codes)
{
    vek::Amount code;
    switch (deduction) {
    case IncomeTax:
        code = kind.rule == SumRule::Salary ? codes.zfkyu : kind.rule == SumRule::Bonus ? codes.zfsyo : codes.zfsag;
        break;
    case SocialInsurance:
        code = codes.zfsya;
        break;
    case EmploymentInsurance:
        code = codes.zfkoyo;
        break;
    }
    // A code is padded to four digits before its last three are taken, so 5 gives "005" and 12345
    // gives "345".
    return zeroPadded(code.floorInt(), 4).right(3);
}

QString padCut(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

QString zeroPadded(std::int64_t value, int width)
{
    if (value < 0) {
        // The sign goes before the zeros and width counts the digits only: -7 at width 3 gives
        // "-007".
        return u'-' + QString::number(-value).rightJustified(width, u'0');
    }
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace vek710
