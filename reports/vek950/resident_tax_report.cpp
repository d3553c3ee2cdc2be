/*
 * Prints the resident tax summary from totals that have already been gathered. writeSummary builds
 * a SummaryWriter. In period-only mode it prints one page set per chosen school group over the
 * whole range, using month index 0. Otherwise it prints one page set per month and chosen group,
 * from start to end. Each page set opens a page whose heading shows the months, the group, the
 * creation date and the chosen offices. It then prints one line per municipality slot with a
 * positive code and a closing total line. prsTextOut starts a new page with the saved heading once
 * the line passes kLineLimit.
 */
#include "resident_tax_report.h"

#include "era_date.h"
#include "name_table.h"
#include "num_edit.h"
#include "print_layout.h"

namespace vek950 {

using vek::Amount;
using vek::DbValue;

namespace {

constexpr int kLeftMargin = 4;
constexpr int kTopLine = 5;
constexpr int kLineLimit = 56;

// date is a yyyymmdd number; month headings pass month * 100 + 1, the first day of that month.
QString eraText(std::int64_t date, const QString& format)
{
    vek::prfEraDateOnLoadedRows(Amount::fromInt(date));
    return vek::prfEraFormat(format, QStringLiteral("DSP"), QString());
}

class SummaryWriter {
public:
    explicit SummaryWriter(const SummaryInput& input) : in_(input) {}
    vek::ReportRun run();

private:
    // te writes at the current line without the overflow check, so heading text never triggers a
    // new page.
    void te(int x, const QString& text, std::int16_t width = vek::kNormalSize)
    {
        vek::writeReportText(Amount::fromInt(x), pos_.y, text, width);
    }
    void prsNewPage();
    void prsPageHead(std::int64_t first, std::int64_t end, int group);
    void prsTextOut(int x, const QString& text);
    void prsTextOut(const vek::FittedText& text);
    // An amount right-aligned in its column of width at x, condensed when wider.
    void prsAmountOut(int x, const QString& text, int width)
    {
        prsTextOut(vek::fitRight(Amount::fromInt(x), text, width));
    }
    void pageSet(int month, std::int64_t first, std::int64_t end, int group);
    void row(int month, int slot, int group, const QString& code, const QString& name);

    const SummaryInput& in_;
    vek::PrintPosition pos_;
    int pages_ = 0;
    // The saved header.
    std::int64_t savedFirst_ = 0;
    std::int64_t savedEnd_ = 0;
    int savedGroup_ = 0;
    // Controls whether overflow pages repeat the end month: only in period mode.
    int layoutMode_ = 0; // 1 period, 0 per month
};

void SummaryWriter::prsNewPage()
{
    vek::prsPrtPE();
    ++pages_;
    pos_.newPage();
}

void SummaryWriter::prsPageHead(std::int64_t first, std::int64_t end, int group)
{
    savedFirst_ = first;
    savedEnd_ = end;
    savedGroup_ = group;
    pos_.prsNewLine(0);
    te(4, eraText(first * 100 + 1, QStringLiteral("JYM")));
    if (end > 0) {
        te(20, QStringLiteral("～"));
        te(24, eraText(end * 100 + 1, QStringLiteral("JYM")));
    }
    te(78, QStringLiteral("住　民　税　集　計　表"), vek::kTitleSize);
    te(142, schoolGroupName(group), vek::kTitleSize);
    // The creation date is packed as yyyymmdd for eraText.
    const std::int64_t today = in_.today.year() * 10000LL + in_.today.month() * 100 + in_.today.day();
    te(180, QStringLiteral("作成日　") + eraText(today, QStringLiteral("JYMD")));
    pos_.prsNewLine(2);
    int k = 0;
    for (int office = 1; office <= 8; ++office) {
        if (!in_.selection.office[static_cast<std::size_t>(office)]) {
            continue;
        }
        ++k;
        const QString c = in_.officeCaptions[static_cast<std::size_t>(office)];
        const QString blank = QStringLiteral("　");
        // The k-th chosen office sits at x 31 + 19k, so if offices 2 and 5 are chosen they land at
        // 50 and 69. Its caption's first three characters are spaced with full-width blanks.
        te(31 + 19 * k, c.mid(0, 1) + blank + c.mid(1, 1) + blank + c.mid(2, 1));
    }
    te(183, QStringLiteral("合　　　計"));
    pos_.prsNewLine(3);
}

void SummaryWriter::prsTextOut(int x, const QString& text)
{
    prsTextOut(vek::FittedText{Amount::fromInt(x), text, vek::kNormalSize});
}

void SummaryWriter::prsTextOut(const vek::FittedText& text)
{
    // The overflow check runs before each write, so the line that would pass kLineLimit goes to
    // the new page.
    if (pos_.y > Amount::fromInt(kLineLimit)) {
        prsNewPage();
        prsPageHead(savedFirst_, layoutMode_ == 1 ? savedEnd_ : 0, savedGroup_);
    }
    vek::writeFittedText(text, pos_.y);
}

void SummaryWriter::row(int month, int slot, int group, const QString& code, const QString& name)
{
    if (!code.isNull()) {
        prsTextOut(5, code);
    }
    prsTextOut(12, name);
    int k = 0;
    for (int office = 1; office <= 8; ++office) {
        if (!in_.selection.office[static_cast<std::size_t>(office)]) {
            continue;
        }
        ++k;
        // Each chosen office has a count column of width 7 at 26 + 19k and an amount column of
        // width 12 seven places later. For k = 1 these are x 45 and 52; the office-0 totals use
        // 178 and 185.
        prsAmountOut(26 + 19 * k,
                     prfAmtText(Amount::fromInt(in_.tables.count(month, slot, office, group)), 7, true, true), 7);
        prsAmountOut(26 + 19 * k + 7, prfAmtText(in_.tables.amount(month, slot, office, group), 12, true, true), 12);
    }
    prsAmountOut(178, prfAmtText(Amount::fromInt(in_.tables.count(month, slot, 0, group)), 7, true, true), 7);
    prsAmountOut(185, prfAmtText(in_.tables.amount(month, slot, 0, group), 12, true, true), 12);
    pos_.prsNewLine(2);
}

void SummaryWriter::pageSet(int month, std::int64_t first, std::int64_t end, int group)
{
    prsNewPage();
    prsPageHead(first, end, group);
    // Slot 0 holds the group total and is printed last by the call after the loop; slots without a
    // positive code are skipped.
    for (int slot = 1; slot < kCitySlots; ++slot) {
        const Amount code = in_.tables.code(month, slot, group);
        if (code > Amount()) {
            row(month, slot, group, prfAmtText(code, 5, false, false), prfCityName(in_.cities, code));
        }
    }
    row(month, 0, group, QString(), QStringLiteral("合計"));
}

vek::ReportRun SummaryWriter::run()
{
    pos_.start(kLeftMargin, kTopLine, 0);
    vek::prsPrtST(11, 1);
    vek::prsPrtCR(Amount::fromInt(15), Amount::fromInt(6));
    const TotalSelection& s = in_.selection;
    // Groups print elementary first, then junior high, then the whole.
    const int groups[] = {1, 2, 0};
    if (s.periodOnly) {
        layoutMode_ = 1;
        for (int g : groups) {
            if (s.group[static_cast<std::size_t>(g)]) {
                pageSet(0, s.startMonth, s.endMonth, g);
            }
        }
    } else {
        layoutMode_ = 0;
        std::int64_t p = s.startMonth;
        for (int i = 0; i < s.monthCount; ++i) {
            for (int g : groups) {
                if (s.group[static_cast<std::size_t>(g)]) {
                    // p is a yyyymm number, so p % 100 is the month index into the tables. An end
                    // of 0 makes the heading show that single month.
                    pageSet(static_cast<int>(p % 100), p, 0, g);
                }
            }
            p = nextMonth(p);
        }
    }
    return vek::finishReport(pages_);
}

} // namespace

QString schoolGroupName(int group)
{
    switch (group) {
    case 1:
        return QStringLiteral("小学校");
    case 2:
        return QStringLiteral("中学校");
    default:
        return QStringLiteral("全　体");
    }
}

QString prfAmtText(Amount value, int width, bool grouping, bool suppression)
{
    return vek::prfNumEditWhole(value, static_cast<std::int16_t>(width), 0, -1, grouping ? -1 : 0, suppression ? -1 : 0,
                                0);
}

QString prfCityName(vek::clsTbAccess& cities, Amount code)
{
    const QString five = prfAmtText(code, 5, false, false);
    // The code is padded to five digits: 12345 splits into prefecture 12 and municipality 345.
    const std::int64_t prefecture = five.left(2).toLongLong();
    const std::int64_t municipality = five.right(3).toLongLong();
    const int status = cities.DAO_RecFind(1, QStringLiteral("KENCD = ? AND SHICD = ?"),
                                          {DbValue::integer(prefecture), DbValue::integer(municipality)});
    // When the lookup fails, the name is empty and the row prints with a blank name.
    if (status < 0) {
        return QString();
    }
    return vek::trimBlanks(cities.TBRec(QStringLiteral("KENNAM")).toText())
        + vek::trimBlanks(cities.TBRec(QStringLiteral("SHINAM")).toText());
}

vek::ReportRun writeSummary(const SummaryInput& input)
{
    return SummaryWriter(input).run();
}

} // namespace vek950
