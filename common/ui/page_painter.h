#pragma once

// Draws laid-out pages with QPainter: every glyph at the place of its own cell
// (never where the font would put it), rules and boxes as pens of their width.
// Font code 3, and every other, is the fixed-pitch Japanese Gothic (print_font.h).

#include "print_font.h"
#include "print_page_layout.h"

#include <QHash>
#include <QRawFont>

class QPainter;

namespace vek::ui {

class PagePainter {
public:
    PagePainter();

    // False when the print font is not installed (the pages would be blank).
    bool fontOk() const { return font_.isValid(); }

    // Draws the page onto a painter whose unit is one millimetre from the sheet's
    // top left corner; the page's offsets move everything drawn.
    void draw(QPainter& painter, const LaidPage& page);

private:
    quint32 glyph(char32_t c);

    QRawFont font_;
    QHash<char32_t, quint32> glyphs_;
};

} // namespace vek::ui
