#include "engines/linear/stock_group.h"

void t_stock_group_list::release()
{
    delete[] items;
    items = nullptr;
    count = 0;
}

void t_stock_group_list::allocate(int32_t n)
{
    release();
    if (n <= 0)
        return;
    items = new t_stock_group[n];
    count = n;
}

void group_stock_pieces(const t_repository_piece_list& pieces, t_stock_group_list& groups, int32_t*& map,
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
        if (stock_pieces_differ(pieces.items[k], pieces.items[k - 1]))
            ++group_count;
        if (pieces.items[k].index > largest_index)
            largest_index = pieces.items[k].index;
    }

    if (largest_index >= 0 && largest_index < INT32_MAX) {
        map_count = largest_index + 1;
        map = new int32_t[map_count];
        for (int32_t k = 0; k < map_count; ++k)
            map[k] = -1;
    }

    groups.allocate(group_count);
    int32_t current = 0;
    for (int32_t k = 0; k < pieces.count; ++k) {
        const t_repository_piece& piece = pieces.items[k];
        if (k > 0 && stock_pieces_equal(piece, pieces.items[k - 1])) {
            ++groups.items[current].count;
        } else {
            if (k > 0)
                ++current;
            t_stock_group& group = groups.items[current];
            group.length = piece.length;
            group.count = 1;
            group.price = piece.price;
            group.first = k;
        }
        if (piece.index >= 0 && piece.index < map_count)
            map[piece.index] = current;
    }
}
