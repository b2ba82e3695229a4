// The identical-circle packer: when every candidate part of a sheet is the
// same circle and the sheet is a plain rectangle, the circles go into straight
// rows, once in a square grid and once in staggered rows, and the better of
// the two layouts is kept.
#pragma once

#include <cstdint>

struct t_nesting_solution;
struct t_placement_context;
struct t_stock_shape;

// Fills the solution (prepared for the candidates by the caller) with the
// better of the staggered and the square arrangement and answers true, when
// every candidate equals the next one, the first is a circle, and the stock
// item is a rectangle without holes. Otherwise the solution stays empty and
// the answer is false.
bool pack_identical_circles(t_nesting_solution& solution, t_placement_context& context,
                            const t_stock_shape& stock_item, const int32_t* candidates, int32_t count);

// Packs the candidates in rows along the stock's box (along its length for
// starting_direction 0, its width for 1): square rows (square 1) or staggered
// rows in which every second row starts half a pitch in. Positions are in the
// frame of the oriented stock outline.
void pack_circle_rows(t_nesting_solution& solution, t_placement_context& context, const t_stock_shape& stock_item,
                      const int32_t* candidates, int32_t count, uint8_t square);
