#include "engines/linear/demand_group.h"

void t_demand_group_list::release()
{
    delete[] items;
    items = nullptr;
    count = 0;
}

void t_demand_group_list::allocate(int32_t n)
{
    release();
    if (n <= 0)
        return;
    items = new t_demand_group[n];
    count = n;
}

void group_demand_pieces(const t_demand_piece_list& pieces, t_demand_group_list& groups, int32_t*& map,
                         int32_t& map_count)
{
    groups.release();
    delete[] map;
    map = nullptr;
    map_count = 0;
    if (!pieces.items || pieces.count <= 0)
        return;

    int32_t group_count = 1;
    int32_t largest_index = pieces.items[0].index;
    for (int32_t k = 1; k < pieces.count; ++k) {
        if (demand_pieces_differ(pieces.items[k], pieces.items[k - 1]))
            ++group_count;
        if (pieces.items[k].index > largest_index)
            largest_index = pieces.items[k].index;
    }

    // An index is a position in the demand array, so the map is no larger
    // than that array; an index of INT32_MAX cannot be mapped.
    if (largest_index >= 0 && largest_index < INT32_MAX) {
        map_count = largest_index + 1;
        map = new int32_t[map_count];
        for (int32_t k = 0; k < map_count; ++k)
            map[k] = -1;
    }

    groups.allocate(group_count);
    int32_t current = 0;
    for (int32_t k = 0; k < pieces.count; ++k) {
        const t_demand_piece& piece = pieces.items[k];
        if (k > 0 && demand_pieces_equal(piece, pieces.items[k - 1])) {
            ++groups.items[current].count;
        } else {
            if (k > 0)
                ++current;
            t_demand_group& group = groups.items[current];
            group.length = piece.length;
            group.count = 1;
            group.first = k;
            group.angle_1 = piece.angle_1;
            group.angle_2 = piece.angle_2;
        }
        if (piece.index >= 0 && piece.index < map_count)
            map[piece.index] = current;
    }
}
