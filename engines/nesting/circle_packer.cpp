/*
 * Lays out identical circles on a rectangular sheet in straight rows, trying a square grid and
 * staggered rows and keeping the better layout. pack_identical_circles checks that the candidates
 * are all the same usable circle and that the stock is a hole-free rectangle. It then runs
 * pack_circle_rows twice: once staggered into the caller's solution, and once square into a fresh
 * solution prepared for the same candidates. pack_circle_rows takes the circle from the first
 * candidate and the gap from the parameters. It walks the stock's bounding box row by row, writing
 * each placement, the placed area and the used box into the solution.
 */
#include "engines/nesting/circle_packer.h"

#include "engines/nesting/nesting_part.h"
#include "engines/nesting/nesting_solution.h"
#include "engines/nesting/part_placement.h"
#include "engines/nesting/nesting_part_list.h"
#include "engines/nesting/stock_shape.h"

namespace {

// sqrt(3): staggered rows lie pitch x sqrt(3) / 2 apart, the height of an equilateral triangle
// with side pitch.
const double k_sqrt_3 = 1.7320508075688772;

} // namespace

void pack_circle_rows(t_nesting_solution& solution, t_placement_context& context, const t_stock_shape& stock_item,
                      const int32_t* candidates, int32_t count, uint8_t square)
{
    // Emptied first, so every early return below leaves a solution with nothing placed.
    solution.placed_count = 0;
    solution.placed_area = 0;
    solution.used_box.reset();
    if (!context.parameters || !context.parts || !candidates || count <= 0 || !stock_item.initial_polygon)
        return;
    const t_true_shape_parameters& parameters = *context.parameters;
    const t_nesting_part_list& parts = *context.parts;
    const int32_t first = candidates[0];
    if (first < 0 || first >= parts.count || !parts.items[first].initial_circle)
        return;
    const t_nesting_part& model = parts.items[first];
    const double r = model.initial_circle->radius;
    const double D = 2 * r;
    const double g = parameters.cutter_diameter;
    const bool plain_gap = parameters.cutter_type == 0;

    // The box is computed on a local polygon, so update_bounding_box is not called on the stock's
    // own polygon.
    t_polygon box_source = *stock_item.initial_polygon;
    box_source.update_bounding_box();
    const t_bounding_box& box = box_source.bbox;
    const double Lr = parameters.starting_direction == 1 ? box.W : box.L;
    const double Hr = parameters.starting_direction == 1 ? box.L : box.W;

    // The room one circle needs in each direction. Example with r = 10 and g = 2: cutter type 0
    // gives 2 x (10 + 2) = 24, and any other type gives 20 + 2 = 22.
    const double need = plain_gap ? 2 * (r + g) : D + g;
    const double pitch = need;
    double row_pitch = 0;
    // Staggered rows with r = 10, g = 2 and type 0 lie (10 + 2) x sqrt(3) = 20.78 apart, closer
    // than the 24 of the square grid.
    if (square)
        row_pitch = plain_gap ? 2 * (r + g) : D + g;
    else
        row_pitch = plain_gap ? (r + g) * k_sqrt_3 : (D + g) * k_sqrt_3 / 2;
    // A staggered row starts half a pitch in, so that each circle sits in the
    // notch between two of the row below and keeps the pitch to both.
    const double stagger = pitch / 2;
    // A gap that eats the circle leaves no room to step forward.
    if (!(need > 0) || !(row_pitch > 0))
        return;

    const t_point size(D, D);
    double x = 0;
    double y = 0;
    int parity = 0;
    int32_t c = 0;
    // No more placements than there are candidates or solution slots.
    const int32_t capacity = count < solution.count ? count : solution.count;
    while (c < capacity) {
        // Example with Lr = 100 and need = 24: x = 0, 24, 48 and 72 fit (72 + 24 = 96), but x = 96
        // does not; a staggered row starting at 12 fits only 12, 36 and 60.
        if (x + need <= Lr && y + need <= Hr) {
            const int32_t p = candidates[c];
            t_nesting_piece& piece = solution.placements[solution.placed_count];
            piece.position_x = x;
            piece.position_y = y;
            // A candidate index outside the part list is stored as is, with UserDefinedData -1.
            piece.index = p >= 0 && p < parts.count ? parts.items[p].index : p;
            piece.UserDefinedData = p >= 0 && p < parts.count ? parts.items[p].UserDefinedData : -1;
            piece.rotation_index = 0;
            piece.mirrored = 0;
            piece.type = model.type;
            solution.used_box.add_rectangle(size, parameters.starting_corner, parameters.starting_direction, x, y,
                                            parameters.precision);
            solution.placed_count += 1;
            solution.placed_area += model.area;
            x += pitch;
            ++c;
            continue;
        }
        // A new row for the same candidate.
        y += row_pitch;
        if (!(y + need <= Hr))
            break;
        // Rows 1, 3, 5 and so on (counting from 0) start at stagger, because parity is 0 when each
        // of them begins; square rows always start at 0.
        x = (!square && parity == 0) ? stagger : 0;
        parity ^= 1;
    }
}

bool pack_identical_circles(t_nesting_solution& solution, t_placement_context& context,
                            const t_stock_shape& stock_item, const int32_t* candidates, int32_t count)
{
    solution.placed_count = 0;
    solution.placed_area = 0;
    solution.used_box.reset();
    if (!context.parameters || !context.parts || !candidates || count <= 0)
        return false;
    const t_true_shape_parameters& parameters = *context.parameters;
    const t_nesting_part_list& parts = *context.parts;
    const double tolerance = parameters.precision;
    if (!parts.all_identical(candidates, count, parameters.rotation_center != 0, tolerance))
        return false;
    if (stock_item.type != 0 || !stock_item.initial_polygon || !stock_item.initial_polygon->is_rectangle(tolerance))
        return false;
    if (stock_item.num_holes > 0)
        return false;
    const int32_t first = candidates[0];
    if (first < 0 || first >= parts.count || !parts.items[first].initial_circle || !parts.items[first].is_usable())
        return false;

    pack_circle_rows(solution, context, stock_item, candidates, count, 0);
    // The square layout goes into a separate solution, so the staggered one stays unless
    // is_better_solution prefers the square one.
    t_nesting_solution square;
    square.init_for_parts(parts, candidates, count);
    pack_circle_rows(square, context, stock_item, candidates, count, 1);
    if (is_better_solution(square, solution, tolerance))
        solution.assign(square);
    return true;
}
