/*
 * Formats an era date as the statements show it. The six-digit relative date is cut into year,
 * month and day and joined with the era name or letter according to the format code. Leading zeros
 * are then blanked according to the mode, and the suffix is appended. prfEraFormat takes its
 * values from the shared name table, where the last vek::prfEraDate call left them, so it only
 * makes sense after that call.
 */
#include "statement_era_text.h"

#include "era_date.h"
#include "name_table.h"

#include <initializer_list>

namespace vek100 {
namespace {

QString joined(std::initializer_list<QString> parts)
{
    QString text;
    for (const QString& part : parts) {
        text += part;
    }
    return text;
}

} // namespace

QString eraText(const EraValues& era, const QString& format, const QString& mode, const QString& suffix)
{
    const QString ymd = vek::eraSixDigits(era.relativeDate);
    const QString yy = ymd.mid(0, 2);
    const QString mm = ymd.mid(2, 2);
    const QString dd = ymd.mid(4, 2);
    const QString name = vek::trimBlanks(era.name);
    const QString letter = vek::trimBlanks(era.letter);
    const bool compact = mode == u"DSP";
    const QString year = QStringLiteral("年");
    const QString month = QStringLiteral("月");
    const QString day = QStringLiteral("日");

    QString text;
    if (format == u"JYMD") {
        text = compact
            ? joined({name, yy, year, mm, month, dd, day})
            : joined({name, u" "_qs, yy, u" "_qs + year + u" "_qs, mm, u" "_qs + month + u" "_qs, dd, u" "_qs + day});
    } else if (format == u"JYM") {
        text = compact ? joined({name, yy, year, mm, month})
                       : joined({name, u" "_qs, yy, u" "_qs + year + u" "_qs, mm, u" "_qs + month});
    } else if (format == u"JY") {
        text = compact ? joined({name, yy, year}) : joined({name, u" "_qs, yy, u" "_qs + year});
    } else if (format == u"KYMD") {
        text = joined({letter, u" "_qs, yy, u"."_qs, mm, u"."_qs, dd});
    } else if (format == u"KYM") {
        text = joined({letter, u" "_qs, yy, u"."_qs, mm});
    } else if (format == u"KY") {
        text = joined({letter, u" "_qs, yy});
    }

    // Blank positions count from 1 and assume a two-character era name: compact "令和09年01月" has the
    // first digits of year and month at 3 and 6 and becomes "令和 9年 1月"; spaced text puts them at
    // 4, 9 and 14.
    if (compact) {
        vek::blankEraZeros(text, {3, 6, 9});
    } else if (mode == u"PRT") {
        vek::blankEraZeros(text, {4, 9, 14});
    }

    if (suffix == u"B") {
        text += QStringLiteral("分");
    } else if (suffix == u"NB") {
        text += QStringLiteral("度分");
    }
    return text;
}

EraValues lastEraValues()
{
    const vek::NameTableState& s = vek::nameTable();
    return {s.gWarekiKB, s.gWarekiKJ, s.gWarekiYMD};
}

QString prfEraFormat(const QString& format, const QString& mode, const QString& suffix)
{
    return eraText(lastEraValues(), format, mode, suffix);
}

} // namespace vek100
