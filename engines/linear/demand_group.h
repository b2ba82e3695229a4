#ifndef TREVALO_ENGINES_LINEAR_DEMAND_GROUP_H
#define TREVALO_ENGINES_LINEAR_DEMAND_GROUP_H

#include <cstdint>

#include "engines/linear/owned_list.h"
#include "engines/linear/demand_piece.h"

// One run of equal demand pieces in a sorted list.
struct t_demand_group {
    int32_t length;
    int32_t count;  // pieces in the run
    int32_t first;  // list position of the run's first piece
    double angle_1;
    double angle_2;

    t_demand_group() : length(0), count(0), first(0), angle_1(90.0), angle_2(90.0) {}
};

struct t_demand_group_list : t_owned_list<t_demand_group> {};

// Groups the runs of equal pieces (demand_pieces_equal) of a list sorted so
// that equal pieces are adjacent. `groups` is replaced by one group per run.
// `map` is replaced (the old array is released) by a new array of
// `map_count` = (largest piece index + 1) entries that takes a piece's
// `index` to its group, -1 for indices that no piece has; a negative piece
// index is left out of the map. An empty list gives no groups and no map.
void group_demand_pieces(const t_demand_piece_list& pieces, t_demand_group_list& groups, int32_t*& map,
                         int32_t& map_count);

#endif
