#pragma once

// Draws laid-out pages with QPainter: every glyph at the place of its own cell
// (never where the font would put it), rules and boxes as pens of their width.
// Font code 3, and every other, is the fixed-pitch Japanese Gothic (print_font.h).

#include "print_font.h"
#include "print_page_layout.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <vector>

class QPainter;

namespace vek::ui {

// A page ready to draw: its rules and, per glyph size, the glyphs with their
// places. Made apart from the drawing so that a second thread can make the next
// page while this one is drawn.
struct PreparedPage {
    struct Run {
        double emWidthMm = 0;
        double emHeightMm = 0;
        QList<quint32> glyphs;
        QList<QPointF> positions; // in the run's scaled units
    };
    PageFormat format;
    std::vector<LaidLine> lines;
    std::vector<Run> runs;
};

class PagePainter {
public:
    PagePainter();

    // False when the print font is not installed (the pages would be blank).
    bool fontOk() const { return font_.isValid(); }

    PreparedPage prepare(const LaidPage& page);
    // Draws onto a painter whose unit is one millimetre from the sheet's top left
    // corner; the page's offsets move everything drawn.
    void paint(QPainter& painter, const PreparedPage& page);
    void draw(QPainter& painter, const LaidPage& page) { paint(painter, prepare(page)); }

private:
    quint32 glyph(char32_t c);

    QRawFont font_;
    QHash<char32_t, quint32> glyphs_;
};

} // namespace vek::ui
