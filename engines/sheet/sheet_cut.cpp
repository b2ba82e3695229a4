/*
 * Member functions of the guillotine cut record: its length along both axes, exact comparison with
 * another cut, two position tests against a closed rectangle, and a one-line text dump.
 */
#include "engines/sheet/sheet_cut.h"

#include <cstdlib>

t_sheet_cut::t_sheet_cut()
    : top_x(0), top_y(0), bottom_x(0), bottom_y(0), thickness(0), level(0), work(0), pieces_across(0)
{
}

int64_t t_sheet_cut::cut_length() const
{
    // Both coordinates are widened to 64 bits before subtracting, so the difference of two int32
    // values cannot overflow; for example (0,5) to (0,45) gives 40.
    return std::llabs(static_cast<int64_t>(bottom_x) - top_x) + std::llabs(static_cast<int64_t>(bottom_y) - top_y);
}

bool t_sheet_cut::equals(const t_sheet_cut& o) const
{
    // level, work and pieces_across are ignored, so cuts from different stages with the same
    // corners and kerf compare equal.
    return top_x == o.top_x && top_y == o.top_y && bottom_x == o.bottom_x && bottom_y == o.bottom_y &&
           thickness == o.thickness;
}

bool t_sheet_cut::is_inside(const t_sheet_rect& r) const
{
    return r.x1 <= top_x && top_x <= r.x2 && r.y1 <= top_y && top_y <= r.y2 && r.x1 <= bottom_x &&
           bottom_x <= r.x2 && r.y1 <= bottom_y && bottom_y <= r.y2;
}

bool t_sheet_cut::crosses_interior(const t_sheet_rect& r) const
{
    bool x_strict = r.x1 < top_x && top_x < r.x2 && r.x1 < bottom_x && bottom_x < r.x2;
    bool x_closed = r.x1 <= top_x && top_x <= r.x2 && r.x1 <= bottom_x && bottom_x <= r.x2;
    bool y_strict = r.y1 < top_y && top_y < r.y2 && r.y1 < bottom_y && bottom_y < r.y2;
    bool y_closed = r.y1 <= top_y && top_y <= r.y2 && r.y1 <= bottom_y && bottom_y <= r.y2;
    // A cut lying on the border counts only when the other axis is strictly inside; for example,
    // with both y equal to y1, it passes only if both x are strictly between x1 and x2.
    return (x_strict && y_closed) || (x_closed && y_strict);
}

void t_sheet_cut::print(FILE* file) const
{
    if (!file)
        return;
    std::fprintf(file, "topX = %d topY = %d BottomX = %d BottomY = %d thick = %d\n", top_x, top_y, bottom_x, bottom_y,
                 thickness);
}
