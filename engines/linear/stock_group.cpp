/*
 * Groups the equal bars of a sorted stock list into runs with group_piece_runs; each group's
 * length and price are copied from a bar handed to the filler.
 */
#include "engines/linear/stock_group.h"

#include "engines/linear/piece_runs.h"

void group_stock_pieces(const t_repository_piece_list& pieces, t_stock_group_list& groups, int32_t*& map,
                        int32_t& map_count)
{
    group_piece_runs(pieces, groups, map, map_count, stock_pieces_differ, stock_pieces_equal,
                     [](t_stock_group& group, const t_repository_piece& piece) {
                         group.length = piece.length;
                         group.price = piece.price;
                     });
}
