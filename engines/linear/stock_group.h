#ifndef TREVALO_ENGINES_LINEAR_STOCK_GROUP_H
#define TREVALO_ENGINES_LINEAR_STOCK_GROUP_H

#include <cstdint>

#include "engines/linear/owned_list.h"
#include "engines/linear/repository_piece.h"

// One run of equal stock bars in a sorted list.
struct t_stock_group {
    int32_t length;
    int32_t count;  // bars in the run
    double price;
    int32_t first;  // list position of the run's first bar

    t_stock_group() : length(0), count(0), price(0.0), first(0) {}
};

struct t_stock_group_list : t_owned_list<t_stock_group> {};

// Groups the runs of equal bars (stock_pieces_equal) of a sorted list, like
// group_demand_pieces: `groups` gets one group per run, `map` (the old array
// released) takes a bar's `index` to its group, -1 for indices no bar has.
void group_stock_pieces(const t_repository_piece_list& pieces, t_stock_group_list& groups, int32_t*& map,
                        int32_t& map_count);

#endif
