#include "engines/sheet/piece_fits_in_rectangle.h"

#include <algorithm>

namespace {

// One axis of the fit test: the part's extent a, the room's extent, the near
// and far trims that apply, the kerf and the minimal break along this axis.
bool fits_along(int64_t a, int64_t extent, int64_t near_trim, int64_t far_trim, int64_t kerf, int64_t brk)
{
    const int64_t room = extent - near_trim;
    const int64_t gap = std::max(kerf + brk, far_trim);
    if (a <= room - gap)
        return true;
    // Closing the room up to less than one kerf needs no cut behind the part;
    // where the far edge is a trim, the trim has to stay clear.
    return far_trim <= 0 && a <= room && a + kerf >= room;
}

}  // namespace

bool piece_fits_in_rectangle(int32_t length, int32_t width, const t_sheet_waste& r, int orientation,
                             const t_sheet_stock& sheet, const t_sheet_parameters& p)
{
    const int64_t a = orientation == 0 ? length : width;
    const int64_t b = orientation == 0 ? width : length;
    if (a > r.width || b > r.height)
        return false;

    const int64_t top = r.top_y == 0 ? sheet.trim.top_thick : 0;
    const int64_t left = r.top_x == 0 ? sheet.trim.left_thick : 0;
    const int64_t bottom = r.bottom_y == sheet.width ? sheet.trim.bottom_thick : 0;
    const int64_t right = r.bottom_x == sheet.length ? sheet.trim.right_thick : 0;
    const int64_t kerf = p.cutter_thickness;

    return fits_along(a, r.width, left, right, kerf, p.minimal_break_length) &&
           fits_along(b, r.height, top, bottom, kerf, p.minimal_break_width);
}

bool piece_fits_in_rectangle(const t_sheet_part& part, const t_sheet_waste& room, int orientation,
                             const t_sheet_stock& sheet, const t_sheet_parameters& parameters)
{
    return piece_fits_in_rectangle(part.length, part.width, room, orientation, sheet, parameters);
}

bool piece_fits_in_rectangle(const int32_t size[2], const t_sheet_waste& room, int orientation,
                             const t_sheet_stock& sheet, const t_sheet_parameters& parameters)
{
    return piece_fits_in_rectangle(size[0], size[1], room, orientation, sheet, parameters);
}
