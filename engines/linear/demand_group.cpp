/*
 * Groups the runs of equal demand pieces through the shared group_piece_runs, passing the demand
 * comparators and a setter that copies a run piece's length and two angles into its group.
 */
#include "engines/linear/demand_group.h"

#include "engines/linear/piece_runs.h"

void group_demand_pieces(const t_demand_piece_list& pieces, t_demand_group_list& groups, int32_t*& map,
                         int32_t& map_count)
{
    group_piece_runs(pieces, groups, map, map_count, demand_pieces_differ, demand_pieces_equal,
                     [](t_demand_group& group, const t_demand_piece& piece) {
                         group.length = piece.length;
                         group.angle_1 = piece.angle_1;
                         group.angle_2 = piece.angle_2;
                     });
}
