#pragma once

// The print position of a report that places its texts column by column: the
// next-column, new-line and counter helpers that the staff master list, the
// resident tax summary, the insurance roster and the allowance count summary
// share, each run with its own state.
//
//   vek::ReportLayout pos;
//   pos.start(20, 2, 35);                 // left margin, top line, lines per page
//   pos.prsNewLine(1);                    // x := 20, y := 3
//   const int x = pos.prfNextColumn(7, 1); // x := x + previous width + gap = 21
//   vek::prsPrtTE(vek::Amount::fromInt(x), pos.y, 3, ...);

#include "amount.h"

#include <cstdint>

namespace vek {

struct ReportLayout {
    Amount x;                       // column of the next text
    Amount y;                       // line of the next text
    std::int16_t previousWidth = 0; // width of the last column placed; 0 after a new line
    std::int16_t leftMargin = 0;    // x after a new line
    std::int16_t topLine = 0;       // y at the start of a page
    std::int16_t linesPerPage = 0;  // rows a page may hold
    int lineCounter = 0;            // rows printed on the current page
    int pageNumber = 1;             // number printed in the next header

    // A new run: the margins, counters 0, page 1, the position at the top left.
    void start(std::int16_t left, std::int16_t top, std::int16_t lines);

    // x := x + previous width + gap; previous width := width; the new x.
    std::int16_t prfNextColumn(std::int16_t width, std::int16_t gap);
    // x := left margin; y := y + n; previous width := 0.
    void prsNewLine(std::int16_t n);
    void prsLineCountUp() { ++lineCounter; }
    void prsPageCountUp() { ++pageNumber; }
};

} // namespace vek
