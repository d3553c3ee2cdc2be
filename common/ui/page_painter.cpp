#include "page_painter.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>

#include <map>
#include <utility>

namespace vek::ui {
namespace {

// The em square of the font as loaded; glyph runs are scaled from it to the cells.
constexpr double kFontPixels = 100.0;
// The thinnest line: what thickness 0 draws.
constexpr double kThinnestMm = 0.1;

} // namespace

PagePainter::PagePainter()
{
    font_ = printFont(kFontPixels);
}

quint32 PagePainter::glyph(char32_t c)
{
    const auto found = glyphs_.constFind(c);
    if (found != glyphs_.constEnd()) {
        return *found;
    }
    const QString s = QString::fromUcs4(&c, 1);
    const QList<quint32> indexes = font_.glyphIndexesForString(s);
    const quint32 index = indexes.isEmpty() ? 0 : indexes.front();
    glyphs_.insert(c, index);
    return index;
}

PreparedPage PagePainter::prepare(const LaidPage& page)
{
    PreparedPage prepared;
    prepared.format = page.format;
    prepared.lines = page.lines;
    if (!font_.isValid()) {
        return prepared;
    }
    // One run per glyph size: each glyph positioned at its cell.
    std::map<std::pair<double, double>, std::size_t> runOfSize;
    for (const LaidText& t : page.texts) {
        const auto key = std::make_pair(t.emWidthMm, t.emHeightMm);
        auto found = runOfSize.find(key);
        if (found == runOfSize.end()) {
            found = runOfSize.emplace(key, prepared.runs.size()).first;
            prepared.runs.push_back({t.emWidthMm, t.emHeightMm, {}, {}});
        }
        PreparedPage::Run& run = prepared.runs[found->second];
        const double sx = kFontPixels / t.emWidthMm;
        const double sy = kFontPixels / t.emHeightMm;
        const double y = t.baselineMm * sy;
        double column = 0;
        const QString& s = t.text;
        for (qsizetype i = 0; i < s.size(); ++i) {
            char32_t c = s[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
            }
            if (c != u' ') {
                run.glyphs.push_back(glyph(c));
                run.positions.push_back(QPointF((t.xMm + column * t.columnMm) * sx, y));
            }
            column += cp932Columns(c);
        }
    }
    return prepared;
}

void PagePainter::paint(QPainter& painter, const PreparedPage& page)
{
    painter.save();
    painter.translate(page.format.offsetXMm, page.format.offsetYMm);

    // Lines of one pen are drawn together: the pen is set once per kind.
    struct Batch {
        std::vector<QLineF> rules;
        std::vector<QRectF> boxes;
    };
    std::map<std::pair<double, int>, Batch> batches;
    for (const LaidLine& l : page.lines) {
        Batch& batch = batches[{l.thicknessMm > 0 ? l.thicknessMm : kThinnestMm, static_cast<int>(l.style)}];
        if (l.kind == LaidLine::Kind::Box) {
            batch.boxes.push_back(QRectF(QPointF(l.x1Mm, l.y1Mm), QPointF(l.x2Mm, l.y2Mm)).normalized());
        } else {
            batch.rules.push_back(QLineF(l.x1Mm, l.y1Mm, l.x2Mm, l.y2Mm));
        }
    }
    painter.setBrush(Qt::NoBrush);
    for (const auto& [pen, batch] : batches) {
        QPen p(Qt::black);
        p.setWidthF(pen.first);
        p.setJoinStyle(Qt::MiterJoin);
        p.setStyle(pen.second == static_cast<int>(LaidLine::Style::Dashed)       ? Qt::DashLine
                       : pen.second == static_cast<int>(LaidLine::Style::Dotted) ? Qt::DotLine
                                                                                 : Qt::SolidLine);
        p.setCapStyle(Qt::FlatCap);
        painter.setPen(p);
        if (!batch.rules.empty()) {
            painter.drawLines(batch.rules.data(), static_cast<int>(batch.rules.size()));
        }
        if (!batch.boxes.empty()) {
            p.setCapStyle(Qt::SquareCap);
            painter.setPen(p);
            painter.drawRects(batch.boxes.data(), static_cast<int>(batch.boxes.size()));
        }
    }

    painter.setPen(Qt::black);
    for (const PreparedPage::Run& run : page.runs) {
        if (run.glyphs.isEmpty() || !font_.isValid()) {
            continue;
        }
        QGlyphRun glyphRun;
        glyphRun.setRawFont(font_);
        glyphRun.setGlyphIndexes(run.glyphs);
        glyphRun.setPositions(run.positions);
        painter.save();
        painter.scale(run.emWidthMm / kFontPixels, run.emHeightMm / kFontPixels);
        painter.drawGlyphRun(QPointF(0, 0), glyphRun);
        painter.restore();
    }
    painter.restore();
}

} // namespace vek::ui
