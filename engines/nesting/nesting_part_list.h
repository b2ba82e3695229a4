// The parts of one nesting run, their order and their groups of identical
// neighbours.
#pragma once

#include <cstdint>

#include "engines/nesting/nesting_part.h"

struct t_nesting_part_list {
    int32_t count;
    t_nesting_part* items;
    int32_t* group_ids;     // per position of the part order: identical neighbours share an id
    int32_t distinct_count; // parts that differ from their predecessor along the order, plus 1
    int32_t identical_runs; // runs of at least two identical neighbours along the order

    // Everything 0 or null.
    t_nesting_part_list();
    // release.
    ~t_nesting_part_list();
    t_nesting_part_list(const t_nesting_part_list&) = delete;
    t_nesting_part_list& operator=(const t_nesting_part_list&) = delete;

    // count 0; every part destroyed; items and group_ids freed.
    void release();
    // release, then for n > 0 n parts (polygon type 0 without outline,
    // UserDefinedData -1, index = position) and n group ids 0.
    void allocate(int32_t n);

    // part_order := the part positions by decreasing L x W of the initial
    // outline's bounding box; keys equal within the tolerance keep ascending
    // position. Parts without outline have key 0.
    void order_parts(int32_t* part_order, double tolerance) const;
    // group_ids along the order: a part equal to its predecessor (rotation
    // centres compared) takes its id, any other one more than the largest so
    // far.
    void assign_part_groups(const int32_t* part_order, double tolerance);
    // n := the number of single rasters needed, (allow_mirror + 1) x
    // num_rotations for every part that differs from its predecessor along
    // the order; also distinct_count and identical_runs.
    void count_part_rasters(const int32_t* part_order, bool ignore_centre, int32_t& n, double tolerance);
    // Whether the parts at positions[0..k-1] are equal neighbour by neighbour.
    bool all_identical(const int32_t* positions, int32_t k, bool ignore_centre, double tolerance) const;
};

// Sorts records {part index, int key, double key}, applying the same
// permutation to order and to second (either may be null): int key
// ascending, then double key descending, keys equal within the tolerance by
// increasing part index. Sorts positions first..last inclusive.
struct t_part_key {
    int32_t part;
    int32_t int_key;
    double key;
};
void sort_part_keys(t_part_key* records, int32_t* order, int32_t* second, int32_t first, int32_t last,
                    double tolerance);
