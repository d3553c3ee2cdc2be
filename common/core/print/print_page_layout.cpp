#include "print_page_layout.h"

#include <cmath>

namespace vek {
namespace {

struct Paper {
    const char* name;
    double shortMm;
    double longMm;
};

constexpr Paper kPapers[] = {
    {"A3", 297, 420}, {"A4", 210, 297},         {"A5", 148, 210},        {"B4", 257, 364},
    {"B5", 182, 257}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
};

double lineWidthMm(double tenths)
{
    return tenths <= 0 ? 0.0 : tenths / 10.0;
}

LaidLine::Style lineStyle(double code)
{
    switch (static_cast<int>(code)) {
    case 1:
        return LaidLine::Style::Dashed;
    case 2:
        return LaidLine::Style::Dotted;
    default:
        return LaidLine::Style::Solid;
    }
}

} // namespace

bool setPaper(PageFormat& format, const QString& paper, bool landscape)
{
    for (const Paper& p : kPapers) {
        if (paper.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            format.paper = QLatin1String(p.name);
            format.landscape = landscape;
            format.widthMm = landscape ? p.longMm : p.shortMm;
            format.heightMm = landscape ? p.shortMm : p.longMm;
            return true;
        }
    }
    return false;
}

PageFormat pageFormatForSt(int a, int b, bool* known)
{
    PageFormat format;
    *known = true;
    if (a == 11 && b == 1) {
        setPaper(format, QStringLiteral("B4"), true);
    } else if (a == 2 && b == 1) {
        setPaper(format, QStringLiteral("A4"), true);
    } else if (a == 2 && b == 0) {
        setPaper(format, QStringLiteral("A4"), false);
    } else {
        *known = false;
        setPaper(format, QStringLiteral("A4"), false);
    }
    return format;
}

void applyPaperOverrides(PageFormat& format, const PrintOverrides& o)
{
    if (o.paper || o.landscape) {
        setPaper(format, o.paper.value_or(format.paper), o.landscape.value_or(format.landscape));
    }
    if (o.offsetXMm) {
        format.offsetXMm = *o.offsetXMm;
    }
    if (o.offsetYMm) {
        format.offsetYMm = *o.offsetYMm;
    }
}

void applyPitchOverrides(PageFormat& format, const PrintOverrides& o)
{
    if (o.cpi) {
        format.cpi = *o.cpi;
    }
    if (o.lpi) {
        format.lpi = *o.lpi;
    }
}

PrintLayout::PrintLayout(PrintOverrides overrides) : overrides_(std::move(overrides))
{
    applyPaperOverrides(page_.format, overrides_);
    applyPitchOverrides(page_.format, overrides_);
}

std::optional<LaidPage> PrintLayout::take(const PrintCommand& c)
{
    switch (c.op) {
    case PrintOp::ST: {
        bool known = true;
        PageFormat format = pageFormatForSt(static_cast<int>(c.v[0]), static_cast<int>(c.v[1]), &known);
        if (!known) {
            const QString warning = QStringLiteral("用紙の指定（ST %1 %2）は知らない用紙のため、A4 縦で印刷します。")
                                        .arg(static_cast<int>(c.v[0]), 3, 10, QLatin1Char('0'))
                                        .arg(static_cast<int>(c.v[1]), 3, 10, QLatin1Char('0'));
            if (!warnings_.contains(warning)) {
                warnings_ << warning;
            }
        }
        format.cpi = page_.format.cpi;
        format.lpi = page_.format.lpi;
        applyPaperOverrides(format, overrides_);
        page_.format = format;
        return std::nullopt;
    }
    case PrintOp::CR:
        page_.format.cpi = c.v[0];
        page_.format.lpi = c.v[1];
        applyPitchOverrides(page_.format, overrides_);
        return std::nullopt;
    case PrintOp::TE:
        text(c);
        return std::nullopt;
    case PrintOp::HL:
        line(c, LaidLine::Kind::Rule, false);
        return std::nullopt;
    case PrintOp::VL:
        line(c, LaidLine::Kind::Rule, true);
        return std::nullopt;
    case PrintOp::BX:
        line(c, LaidLine::Kind::Box, false);
        return std::nullopt;
    case PrintOp::PE:
    case PrintOp::ED:
        return closePage();
    }
    return std::nullopt;
}

LaidPage PrintLayout::takeRest()
{
    LaidPage rest = std::move(page_);
    page_ = LaidPage{};
    page_.format = rest.format;
    return rest;
}

std::optional<LaidPage> PrintLayout::closePage()
{
    if (page_.empty()) {
        return std::nullopt; // nothing drawn: no sheet
    }
    return takeRest();
}

void PrintLayout::text(const PrintCommand& c)
{
    const QString& s = c.text;
    // Blanks draw nothing: leading ones only move the start, trailing ones are cut.
    qsizetype first = 0;
    int leadColumns = 0;
    while (first < s.size() && s[first] == u' ') {
        ++first;
        ++leadColumns;
    }
    qsizetype last = s.size();
    while (last > first && s[last - 1] == u' ') {
        --last;
    }
    if (first >= last) {
        return;
    }
    const PageFormat& f = page_.format;
    const double hScale = c.v[4] / 100.0;
    const double vScale = c.v[5] / 100.0;
    if (hScale <= 0 || vScale <= 0) {
        return;
    }
    LaidText t;
    t.columnMm = f.columnMm() * hScale;
    t.xMm = c.v[0] * f.columnMm() + leadColumns * t.columnMm;
    t.baselineMm = c.v[1] * f.lineMm();
    t.emWidthMm = 2 * t.columnMm;
    t.emHeightMm = kEmPartOfLine * f.lineMm() * vScale;
    t.text = s.mid(first, last - first);
    page_.texts.push_back(std::move(t));
}

void PrintLayout::line(const PrintCommand& c, LaidLine::Kind kind, bool vertical)
{
    const PageFormat& f = page_.format;
    LaidLine l;
    l.kind = kind;
    l.x1Mm = c.v[0] * f.columnMm();
    l.y1Mm = c.v[1] * f.lineMm();
    if (kind == LaidLine::Kind::Box) {
        if (c.v[2] == 0 && c.v[3] == 0) {
            return;
        }
        l.x2Mm = (c.v[0] + c.v[2]) * f.columnMm();
        l.y2Mm = (c.v[1] + c.v[3]) * f.lineMm();
        l.thicknessMm = lineWidthMm(c.v[4]);
        l.style = lineStyle(c.v[5]);
    } else {
        if (c.v[2] == 0) {
            return;
        }
        l.x2Mm = vertical ? l.x1Mm : (c.v[0] + c.v[2]) * f.columnMm();
        l.y2Mm = vertical ? (c.v[1] + c.v[2]) * f.lineMm() : l.y1Mm;
        l.thicknessMm = lineWidthMm(c.v[3]);
        l.style = lineStyle(c.v[4]);
    }
    page_.lines.push_back(l);
}

} // namespace vek
