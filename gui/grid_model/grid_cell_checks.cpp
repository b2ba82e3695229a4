/*
 * Judges a single edited cell by its column, with the grid's column indices picking the check.
 * Sizes go to the mixed number reader and are compared against `minimum`. Quantities and
 * priorities go to the strict long reader with a lower bound. Prices go to the strict double
 * reader. Parts grids pass -1 for price and priority, so those checks never apply to them.
 */
#include "gui/grid_model/grid_cell_checks.h"

#include <cstdint>
#include <limits>

#include "foundation/mixed_number.h"
#include "foundation/number_text.h"

namespace {

int check_size_cell(const char* text, double minimum)
{
    t_mixed_number number;
    if (!parse_mixed_number(number, text))
        return 0;
    return number < minimum ? 0 : 1;
}

int check_whole_number_cell(const char* text, long minimum)
{
    long value = 0;
    if (!parse_long_strict(text, value))
        return 0;
    // Example: "0" is refused as a quantity (minimum 1) but accepted as a priority (minimum 0).
    return value >= minimum && value <= std::numeric_limits<int32_t>::max() ? 1 : 0;
}

// The columns of one grid, -1 where it has none.
int check_cell(const char* text, int column, int length, int width, int quantity, int price, int priority,
               double minimum)
{
    // Nothing typed, or a cell in no known column, is accepted.
    if (text == nullptr || *text == '\0' || column < 0)
        return 1;
    if (column == length || column == width)
        return check_size_cell(text, minimum);
    if (column == quantity)
        return check_whole_number_cell(text, 1);
    if (column == price) {
        double value = 0;
        return parse_double_strict(text, value) && value >= 0.0 ? 1 : 0;
    }
    if (column == priority)
        return check_whole_number_cell(text, 0);
    return 1;
}

}  // namespace

int validate_parts_cell(const char* text, int column, const t_parts_column_indices& indices, double minimum)
{
    return check_cell(text, column, indices.Length, indices.Width, indices.Quantity, -1, -1, minimum);
}

int validate_stock_cell(const char* text, int column, const t_stock_column_indices& indices, double minimum)
{
    return check_cell(text, column, indices.Length, indices.Width, indices.Quantity, indices.Price, indices.Priority,
                      minimum);
}
