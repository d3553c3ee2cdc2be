/*
 * Tracks where a report prints next. start resets the margins and counters, prfNextColumn moves x
 * to the right, and prsNewLine returns x to the margin and moves y down.
 */
#include "report_layout.h"

namespace vek {

void ReportLayout::start(std::int16_t left, std::int16_t top, std::int16_t lines)
{
    leftMargin = left;
    topLine = top;
    linesPerPage = lines;
    lineCounter = 0;
    pageNumber = 1;
    previousWidth = 0;
    x = Amount::fromInt(left);
    y = Amount::fromInt(top);
}

std::int16_t ReportLayout::prfNextColumn(std::int16_t width, std::int16_t gap)
{
    // x moves past the last column's width plus the gap. Example: start(20,…) then (7,1) gives 21,
    // then (5,2) gives 21+7+2 = 30.
    x = x + Amount::fromInt(previousWidth + gap);
    previousWidth = width;
    return static_cast<std::int16_t>(x.floorInt());
}

void ReportLayout::prsNewLine(std::int16_t n)
{
    x = Amount::fromInt(leftMargin);
    y = y + Amount::fromInt(n);
    previousWidth = 0;
}

} // namespace vek
