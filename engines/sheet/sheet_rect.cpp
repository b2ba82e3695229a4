/*
 * Holds a rectangle with its width and height stored alongside, and tests whether two rectangles
 * overlap.
 */
#include "engines/sheet/sheet_rect.h"

#include <cstdlib>

t_sheet_rect::t_sheet_rect() : x1(0), y1(0), x2(0), y2(0), width(0), height(0) {}

t_sheet_rect::t_sheet_rect(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2)
    : x1(ax1), y1(ay1), x2(ax2), y2(ay2), width(ax2 - ax1), height(ay2 - ay1)
{
}

bool t_sheet_rect::overlaps(const t_sheet_rect& other) const
{
    // Doubled centres avoid halving, and int64_t keeps the sums from overflowing. The strict <
    // means rectangles that only share an edge do not overlap: for x 0-10 and 10-20, |-20| < 20
    // fails.
    int64_t dx = (static_cast<int64_t>(x1) + x2) - (static_cast<int64_t>(other.x1) + other.x2);
    int64_t dy = (static_cast<int64_t>(y1) + y2) - (static_cast<int64_t>(other.y1) + other.y2);
    return std::llabs(dx) < static_cast<int64_t>(width) + other.width &&
           std::llabs(dy) < static_cast<int64_t>(height) + other.height;
}
