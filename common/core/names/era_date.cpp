#include "era_date.h"

#include "name_table.h"

namespace vek {
namespace {

// Int(start / 10000) - 1, in whole years: the offset of the era's first year.
std::int64_t eraYearOffset(Amount start)
{
    const std::int64_t whole = start.floorInt();
    const std::int64_t years = whole >= 0 ? whole / 10000 : -((-whole + 9999) / 10000);
    return years - 1;
}

// The row whose era holds the date: 2 from its start when set, then 3 likewise.
int eraRowOf(const NameTableState& s, Amount date)
{
    int row = 1;
    if (!s.gNenST[2].isZero() && date >= s.gNenST[2]) {
        row = 2;
        if (!s.gNenST[3].isZero() && date >= s.gNenST[3]) {
            row = 3;
        }
    }
    return row;
}

} // namespace

QString eraSixDigits(Amount relativeDate)
{
    const std::int64_t whole = relativeDate.truncInt();
    const QString digits = QString::number(whole < 0 ? -whole : whole).rightJustified(6, u'0');
    return whole < 0 ? u'-' + digits : digits;
}

void blankEraZeros(QString& text, std::initializer_list<int> positions)
{
    for (int position : positions) {
        if (position <= text.size() && text[position - 1] == u'0') {
            text[position - 1] = u' ';
        }
    }
}

Amount prfEraDate(Amount date, std::optional<Message>* loadFailure)
{
    std::optional<Message> failure = prsNameLoad(4);
    if (loadFailure) {
        *loadFailure = std::move(failure);
    }
    return prfEraDateOnLoadedRows(date);
}

Amount prfEraDateOnLoadedRows(Amount date)
{
    NameTableState& s = nameTable();
    const int row = eraRowOf(s, date);
    s.gWarekiKJ = s.gNenKJ[row];
    s.gWarekiKB = s.gNenKB[row];
    s.gWarekiYMD = date - Amount::fromInt(eraYearOffset(s.gNenST[row])) * 10000;
    return s.gWarekiYMD;
}

QString prfEraFormat(const QString& format, const QString& mode, const QString& suffix)
{
    const NameTableState& s = nameTable();
    const QString ymd = eraSixDigits(s.gWarekiYMD);
    const QString yy = ymd.mid(0, 2);
    const QString mm = ymd.mid(2, 2);
    const QString dd = ymd.mid(4, 2);
    const QString n = trimBlanks(s.gWarekiKJ);
    const QString l = trimBlanks(s.gWarekiKB);
    const bool dsp = mode == u"DSP";

    QString text;
    if (format == u"JYMD") {
        text = dsp ? n + yy + QStringLiteral("年") + mm + QStringLiteral("月") + dd + QStringLiteral("日")
                   : n + u' ' + yy + QStringLiteral(" 年 ") + mm + QStringLiteral(" 月 ") + dd + QStringLiteral(" 日");
    } else if (format == u"JYM") {
        text = dsp ? n + yy + QStringLiteral("年") + mm + QStringLiteral("月")
                   : n + u' ' + yy + QStringLiteral(" 年 ") + mm + QStringLiteral(" 月");
    } else if (format == u"JY") {
        text = dsp ? n + yy + QStringLiteral("年") : n + u' ' + yy + QStringLiteral(" 年");
    } else if (format == u"KYMD") {
        text = l + yy + u'.' + mm + u'.' + dd;
    } else if (format == u"YMD") {
        text = yy + u'.' + mm + u'.' + dd;
    } else if (format == u"KYM") {
        text = l + u' ' + yy + u'.' + mm;
    } else if (format == u"KY") {
        text = l + u' ' + yy;
    } else if (format == u"YM") {
        text = yy + QStringLiteral("年") + mm + QStringLiteral("月");
    } else if (format == u"MD") {
        text = mm + u'.' + dd;
    } else if (format == u"J") {
        text = n;
    } else if (format == u"Y") {
        text = yy;
    } else if (format == u"M") {
        text = mm;
    } else if (format == u"D") {
        text = dd;
    }

    if (dsp) {
        blankEraZeros(text, {3, 6, 9});
    } else if (mode == u"PRT") {
        blankEraZeros(text, {4, 9, 14});
    } else if (mode == u"PRT1") {
        blankEraZeros(text, {1, 4});
    }

    if (suffix == u"B") {
        text += QStringLiteral("分");
    } else if (suffix == u"NB") {
        text += QStringLiteral("度分");
    }
    return text;
}

QString prfChgDate(Amount date, const QString& format, const QString& mode, const QString& suffix,
                   std::optional<Message>* loadFailure)
{
    prfEraDate(date, loadFailure);
    return prfEraFormat(format, mode, suffix);
}

} // namespace vek
