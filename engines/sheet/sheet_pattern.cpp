/*
 * Groups the optimiser's parts and stock sheets into types, owns each sheet pattern's layout, and
 * states the grain rules for placing part types. make_part_types and make_stock_types each pass
 * over their array twice: once to count runs of equal neighbours, and once to fill the new types
 * and an index-to-type map sized by make_index_map. Pattern lists hold base-class pointers, and
 * free_pattern_list deletes each one through t_sheet_pattern so that its layout is freed too.
 */
#include "engines/sheet/sheet_pattern.h"

#include <cstdint>
#include <limits>

t_sheet_part_type::t_sheet_part_type()
    : length(0), width(0), quantity(0), first_part(0), allow_rotation(1), grain(255)
{
}

t_sheet_stock_type::t_sheet_stock_type()
    : length(0), width(0), grain(255), trim(), quantity(1), price(0.0), first_sheet(0)
{
}

t_sheet_pattern::t_sheet_pattern() : t_cutting_pattern(), layout(nullptr) {}

t_sheet_pattern::t_sheet_pattern(int32_t n) : t_cutting_pattern(n), layout(nullptr) {}

t_sheet_pattern::~t_sheet_pattern()
{
    delete layout;
    layout = nullptr;
}

void t_sheet_pattern::reset()
{
    t_cutting_pattern::reset();
    // Unlike the base reset, this also drops the layout, so a reused pattern starts without one.
    delete layout;
    layout = nullptr;
}

void t_sheet_pattern::print(FILE* file, const char* title) const
{
    if (!file)
        return;
    std::fprintf(file, "%s\n", title ? title : "");
    std::fprintf(file, "stock index = %d\n", stock_index);
    std::fprintf(file, "repetitions = %lf\n", repetitions);
    std::fprintf(file, "parts_quantity = ");
    for (int32_t i = 0; parts_quantity && i < parts_count; ++i)
        std::fprintf(file, "%d, ", parts_quantity[i]);
    std::fprintf(file, "\n");
}

void append_pattern(t_list& patterns, t_sheet_pattern* pattern)
{
    if (pattern)
        patterns.push_back(static_cast<t_cutting_pattern*>(pattern));
}

void free_pattern_list(t_list& patterns)
{
    for (t_list_node* node = patterns.head; node; node = node->next)
        delete sheet_pattern_of(node);
    patterns.clear();
}

namespace {

// The map by index: the largest index + 1 entries, -1 where no element has
// that index. Elements with a negative index are left out.
template <typename T>
int32_t* make_index_map(const T* items, int32_t count, int32_t& map_size)
{
    // For example, indices 0, 3 and 1 give largest 3 and a map of 4 entries, where entry 2 stays
    // -1; the caller fills in the other entries.
    int64_t largest = -1;
    for (int32_t i = 0; i < count; ++i)
        if (items[i].index > largest)
            largest = items[i].index;
    map_size = 0;
    // Null comes back when no element has a non-negative index. An index of INT32_MAX is refused
    // because largest + 1 would not fit in int32_t.
    if (largest < 0 || largest >= std::numeric_limits<int32_t>::max())
        return nullptr;
    map_size = static_cast<int32_t>(largest + 1);
    int32_t* map = new int32_t[map_size];
    for (int32_t i = 0; i < map_size; ++i)
        map[i] = -1;
    return map;
}

}  // namespace

void make_part_types(const t_sheet_part* parts, int32_t count, t_sheet_part_type*& types, int32_t& type_count,
                     int32_t*& map, int32_t& map_size)
{
    types = nullptr;
    type_count = 0;
    map = nullptr;
    map_size = 0;
    if (!parts || count <= 0)
        return;

    // Only neighbours are compared, so parts A A B A give three types with quantities 2, 1 and 1;
    // equal parts share a type only when they are adjacent.
    int32_t runs = 0;
    for (int32_t i = 0; i < count; ++i)
        if (i == 0 || !parts[i].equals(parts[i - 1]))
            ++runs;
    types = new t_sheet_part_type[runs];
    map = make_index_map(parts, count, map_size);

    int32_t t = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (i == 0 || !parts[i].equals(parts[i - 1])) {
            ++t;
            t_sheet_part_type& type = types[t];
            type.length = parts[i].length;
            type.width = parts[i].width;
            type.quantity = 0;
            type.first_part = i;
            // The type keeps what its parts say about turning, so that the
            // pattern builders follow the same grain rules as the driver.
            type.allow_rotation = parts[i].allow_rotation;
            type.grain = parts[i].grain;
        }
        ++types[t].quantity;
        // The type number is stored under the part's own index, not under its array position.
        if (map && parts[i].index >= 0 && parts[i].index < map_size)
            map[parts[i].index] = t;
    }
    type_count = runs;
}

void make_stock_types(const t_sheet_stock* stock, int32_t count, t_sheet_stock_type*& types, int32_t& type_count,
                      int32_t*& map, int32_t& map_size)
{
    types = nullptr;
    type_count = 0;
    map = nullptr;
    map_size = 0;
    if (!stock || count <= 0)
        return;

    int32_t runs = 0;
    for (int32_t i = 0; i < count; ++i)
        if (i == 0 || !stock[i].equals(stock[i - 1]))
            ++runs;
    types = new t_sheet_stock_type[runs];
    map = make_index_map(stock, count, map_size);

    int32_t t = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (i == 0 || !stock[i].equals(stock[i - 1])) {
            ++t;
            t_sheet_stock_type& type = types[t];
            type.length = stock[i].length;
            type.width = stock[i].width;
            type.grain = stock[i].grain;
            type.trim = stock[i].trim;
            // Prices only have to agree within 1e-6 to group sheets, and the type keeps the price
            // of its first sheet.
            type.price = stock[i].price;
            type.quantity = 0;
            type.first_sheet = i;
        }
        ++types[t].quantity;
        if (map && stock[i].index >= 0 && stock[i].index < map_size)
            map[stock[i].index] = t;
    }
    type_count = runs;
}

void print_part_types(FILE* file, const t_sheet_part_type* types, int32_t count)
{
    if (!file)
        return;
    if (!types || count < 0)
        count = 0;
    std::fprintf(file, "num parts = %d\n", count);
    for (int32_t i = 0; i < count; ++i)
        std::fprintf(file, "width = %d height = %d quantity = %d\n", types[i].length, types[i].width,
                     types[i].quantity);
}

void print_stock_types(FILE* file, const t_sheet_stock_type* types, int32_t count)
{
    if (!file)
        return;
    if (!types || count < 0)
        count = 0;
    std::fprintf(file, "num stock = %d\n", count);
    for (int32_t i = 0; i < count; ++i)
        std::fprintf(file, "width = %d height = %d quantity = %d cost = %lf\n", types[i].length, types[i].width,
                     types[i].quantity, types[i].price);
}

bool part_type_may_lie_unturned(const t_sheet_part_type& type, uint8_t sheet_grain)
{
    // A sheet with unset grain or no grain, or a part with no grain, sets no limit; otherwise the
    // part lies unturned only on a sheet of its own grain. For example, a part of grain 1 on a
    // sheet of grain 2 may not lie unturned but may lie turned.
    if (sheet_grain == 255 || type.grain == 0 || sheet_grain == 0)
        return true;
    return type.grain == sheet_grain;
}

bool part_type_may_lie_turned(const t_sheet_part_type& type, uint8_t sheet_grain)
{
    // allow_rotation decides only on a sheet of unset grain, and there 255 (not set) counts as
    // allowed; on any other sheet the grains alone decide.
    if (sheet_grain == 255)
        return type.allow_rotation != 0;
    if (type.grain == 0 || sheet_grain == 0)
        return true;
    return type.grain != sheet_grain;
}
