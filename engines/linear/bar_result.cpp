/*
 * Gives a bar result its lifecycle: the constructor and release both set the same empty state, and
 * copy_from makes a deep copy of another result, slots included. The slot array is owned, so the
 * destructor frees it through release.
 */
#include "engines/linear/bar_result.h"

t_bar_result::t_bar_result()
    : num_utilized(0),
      pieces(nullptr),
      stock_index(0),
      length(0),
      utilized_part_length(0),
      waste(0.0),
      cost(0.0),
      utility(0.0),
      last_blade_thick(0.0),
      waste_without_blade(0.0),
      index(-1)
{
}

void t_bar_result::release()
{
    delete[] pieces;
    pieces = nullptr;
    num_utilized = 0;
    stock_index = 0;
    length = 0;
    utilized_part_length = 0;
    waste = 0.0;
    cost = 0.0;
    utility = 0.0;
    last_blade_thick = 0.0;
    waste_without_blade = 0.0;
    index = -1;
}

void t_bar_result::copy_from(const t_bar_result& source)
{
    // Copying onto itself is skipped because deleting the slots first would free the very array
    // the copy would then read.
    if (&source == this)
        return;
    delete[] pieces;
    pieces = nullptr;
    num_utilized = source.num_utilized;
    // A source with no slot array or a count of 0 or less yields count 0, so num_utilized always
    // matches the array held.
    if (source.pieces && source.num_utilized > 0) {
        pieces = new t_bar_slot[source.num_utilized];
        for (int32_t k = 0; k < source.num_utilized; ++k)
            pieces[k] = source.pieces[k];
    } else {
        num_utilized = 0;
    }
    stock_index = source.stock_index;
    length = source.length;
    utilized_part_length = source.utilized_part_length;
    waste = source.waste;
    cost = source.cost;
    utility = source.utility;
    last_blade_thick = source.last_blade_thick;
    waste_without_blade = source.waste_without_blade;
    index = source.index;
}
