#ifndef TREVALO_ENGINES_LINEAR_PIECE_RUNS_H
#define TREVALO_ENGINES_LINEAR_PIECE_RUNS_H

#include <cstdint>

// Groups the runs of equal pieces of a list sorted so that equal pieces are
// adjacent: the grouping shared by the demand and the stock groups.
// `differ(a, b)` and `equal(a, b)` tell two neighbours apart;
// `start_group(group, piece)` fills the figures of a new group from its
// first piece (count and first position are set here). `groups` is replaced
// by one group per run; `map` is replaced (the old array is released) by a
// new array of `map_count` = (largest piece index + 1) entries that takes a
// piece's `index` to its group, -1 for indices that no piece has; a negative
// piece index is left out of the map. An empty list gives no groups and no
// map.
template <class PieceList, class GroupList, class Differ, class Equal, class StartGroup>
void group_piece_runs(const PieceList& pieces, GroupList& groups, int32_t*& map, int32_t& map_count,
                      const Differ& differ, const Equal& equal, const StartGroup& start_group)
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
        if (differ(pieces.items[k], pieces.items[k - 1]))
            ++group_count;
        if (pieces.items[k].index > largest_index)
            largest_index = pieces.items[k].index;
    }

    // An index is a position in the piece array, so the map is no larger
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
        const auto& piece = pieces.items[k];
        if (k > 0 && equal(piece, pieces.items[k - 1])) {
            ++groups.items[current].count;
        } else {
            if (k > 0)
                ++current;
            auto& group = groups.items[current];
            start_group(group, piece);
            group.count = 1;
            group.first = k;
        }
        if (piece.index >= 0 && piece.index < map_count)
            map[piece.index] = current;
    }
}

#endif
