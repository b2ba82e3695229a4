/*
 * Manages the owned quantity array of a cutting pattern through construction, copy, assignment,
 * destruction and reset. The rule kept throughout is that parts_count is nonzero only while
 * parts_quantity holds that many entries. The scalar values are copied as they stand, while the
 * array is always copied element by element into storage the pattern owns.
 */
#include "engines/linear/cutting_pattern.h"

t_cutting_pattern::t_cutting_pattern()
    : stock_index(-1),
      parts_quantity(nullptr),
      parts_count(0),
      repetitions(0.0),
      unused_length(0.0),
      utilized_part_length(0.0),
      shadow_cost(0.0)
{
}

t_cutting_pattern::t_cutting_pattern(int32_t n) : t_cutting_pattern()
{
    if (n <= 0)
        return;
    // The empty parentheses value-initialise the array, so every quantity starts at 0.
    parts_quantity = new int32_t[n]();
    parts_count = n;
}

t_cutting_pattern::t_cutting_pattern(const t_cutting_pattern& other)
    : stock_index(other.stock_index),
      parts_quantity(nullptr),
      parts_count(0),
      repetitions(other.repetitions),
      unused_length(other.unused_length),
      utilized_part_length(other.utilized_part_length),
      shadow_cost(other.shadow_cost)
{
    // A source whose array is missing gives an empty copy even when its parts_count is nonzero.
    if (other.parts_quantity && other.parts_count > 0) {
        parts_quantity = new int32_t[other.parts_count];
        parts_count = other.parts_count;
        for (int32_t i = 0; i < parts_count; ++i)
            parts_quantity[i] = other.parts_quantity[i];
    }
}

t_cutting_pattern& t_cutting_pattern::operator=(const t_cutting_pattern& other)
{
    if (&other == this)
        return *this;
    stock_index = other.stock_index;
    repetitions = other.repetitions;
    unused_length = other.unused_length;
    utilized_part_length = other.utilized_part_length;
    shadow_cost = other.shadow_cost;
    // A source without an array counts as 0 quantities, whatever its parts_count says.
    const int32_t source_count = other.parts_quantity ? other.parts_count : 0;
    // The array is kept when the counts match. Example: copying a 4-entry pattern onto a 4-entry
    // pattern reuses the storage, while a 3-entry target is reallocated.
    if (source_count != parts_count || !parts_quantity) {
        delete[] parts_quantity;
        parts_quantity = nullptr;
        parts_count = 0;
        if (source_count > 0) {
            parts_quantity = new int32_t[source_count];
            parts_count = source_count;
        }
    }
    // At this point parts_count equals source_count, so every read from the source stays inside
    // its array.
    for (int32_t i = 0; i < parts_count; ++i)
        parts_quantity[i] = other.parts_quantity[i];
    return *this;
}

t_cutting_pattern::~t_cutting_pattern()
{
    delete[] parts_quantity;
    parts_quantity = nullptr;
    parts_count = 0;
    stock_index = -1;
    repetitions = 0.0;
    unused_length = 0.0;
    utilized_part_length = 0.0;
    shadow_cost = 0.0;
}

// Clearing the quantities in place lets a pattern be reused without reallocating its array.
void t_cutting_pattern::reset()
{
    stock_index = -1;
    repetitions = 0.0;
    unused_length = 0.0;
    utilized_part_length = 0.0;
    shadow_cost = 0.0;
    for (int32_t i = 0; i < parts_count; ++i)
        parts_quantity[i] = 0;
}
