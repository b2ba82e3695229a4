#ifndef TREVALO_ENGINES_SHEET_SHEET_INDIVIDUAL_3_H
#define TREVALO_ENGINES_SHEET_SHEET_INDIVIDUAL_3_H

#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_individual.h"
#include "engines/sheet/sheet_layout_base.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_work_layout.h"

#include <cstdint>

// One segment of a placement profile (skyline). Along the x profile a
// segment covers [start, start + extent) of the region's length and reach is
// the y up to which that stretch is taken; along the y profile it covers a
// stretch of the width and reach is the x taken.
struct t_profile_segment {
    int32_t start;
    int32_t extent;
    int32_t reach;
};

// The two placement profiles of a decoding, a scratch array for their
// updates and a queue for the placement scans, each with room for `room`
// segments. A search makes one and hands
// it to every decoding, so that decoding allocates nothing.
struct t_placement_profiles {
    t_profile_segment* x_segments;
    int32_t x_count;
    t_profile_segment* y_segments;
    int32_t y_count;
    t_profile_segment* scratch;
    int32_t* queue;
    int32_t room;

    t_placement_profiles();
    ~t_placement_profiles();
    t_placement_profiles(const t_placement_profiles&) = delete;
    t_placement_profiles& operator=(const t_placement_profiles&) = delete;

    // Makes sure each array holds at least room segments.
    void reserve(int32_t segments);
    // One segment each: (0, length, 0) and (0, width, 0).
    void start(int32_t length, int32_t width);
};

// Removes the degenerate segments of a profile covering 0 .. extent: a
// segment with a negative reach or no width becomes (width 0, reach 0),
// reaches above cap become cap; then neighbours with the same reach, and
// segments without width, are folded into the segment before them (whose
// width stays within the extent) until nothing changes.
void normalize_profile(t_profile_segment* segments, int32_t& count, int32_t extent, int32_t cap);

// A genome of the strip search and the layout its decoding gives.
//
// The genome is an order of the n candidates and an orientation for each; the
// decoder places the candidates one by one at the lowest, then leftmost, free
// position on two placement profiles, one along x and one along y, keeping a
// kerf between pieces. Such layouts have pieces and wastes but no cuts.
//
// The members of a population own only their genome arrays and decode into
// the search's shared piece buffer; the search's best individuals also own a
// piece array of capacity entries, which they exchange with that buffer when
// a better layout is found.
struct t_sheet_individual_3 : t_sheet_layout_base {
    uint8_t waste_type;       // copy of the parameter
    int32_t capacity;         // upper bound of the pieces on the region; sizes the piece array
    int32_t* order;           // the genome: a permutation of the candidate positions
    uint8_t* orientation;     // by candidate position: 0 as stored, 1 turned
    uint8_t* placed;          // by candidate position: 255 not placed, 0 placed
    double covered_area;      // area of the placed pieces
    double waste_surface;     // area of all wastes
    double area_max1;         // the three largest waste areas
    double area_max2;
    double area_max3;
    int32_t last_x;           // largest x and y reached by a placed piece
    int32_t last_y;
    int32_t profile_steps_x;  // segments of the x and y profiles after decoding
    int32_t profile_steps_y;

    t_sheet_individual_3();
    ~t_sheet_individual_3();
    t_sheet_individual_3(const t_sheet_individual_3&) = delete;
    t_sheet_individual_3& operator=(const t_sheet_individual_3&) = delete;

    // The genome arrays for n candidates (order the identity, orientations 0,
    // nothing placed), capacity pieces and 4 x capacity + 4 wastes; no cuts.
    // Arrays held before are freed. part_count := n.
    void allocate(int32_t n, int32_t capacity_of_pieces);
    // Only the genome arrays (members of a population).
    void allocate_genome(int32_t n);
    // Frees every array, zeroes capacity and every figure and count.
    void release();

    // Copies order, orientation and placed (as many entries as both hold),
    // the figures, the piece and waste counts, L, W, last_x, last_y, both
    // step counts, waste type and capacity; not the piece, cut and waste
    // arrays.
    void assign(const t_sheet_individual_3& other);
    // Exchanges everything, arrays included.
    void swap(t_sheet_individual_3& other);

    // Places the candidates in the genome's order and orientations on the
    // region length x width, each at the lowest, then leftmost, position the
    // two profiles offer (a turnable candidate also turned). The
    // pieces go into piece_buffer (room for capacity pieces) or, when it is
    // null, into the individual's own piece array. Sets placed, the
    // orientations used, covered_area, last_x, last_y and both step counts;
    // no cuts and no wastes. Candidates with a side of 0 or less are never
    // placed. profiles may be null (the decoding then makes its own).
    void decode(const t_sheet_part* candidates, int32_t length, int32_t width, int32_t kerf,
                t_sheet_piece* piece_buffer, t_placement_profiles* profiles);

    // Derives the wastes of a decoded individual on the region length x width
    // and its waste figures: every cell of the grid of the pieces' kerf lines
    // that lies in no piece's kerf zone is free; free cells are joined down
    // each column, then with the equal neighbour on their right; touching
    // wastes give up one kerf between them; degenerate wastes are dropped.
    // Uses a cover count over the grid cells, so it costs about the square of
    // the piece count instead of its cube.
    void complete(int32_t length, int32_t width, int32_t kerf);
    // The same result by testing points against every piece; kept as the
    // reference the tests and the benchmark compare complete with.
    void complete_by_point_tests(int32_t length, int32_t width, int32_t kerf);

    // Re-places the pieces of a finished genetic search 1 individual, in the
    // order of its piece list, by the profile rule: each piece keeps its own
    // extents, goes to the lowest, then leftmost, position whose right edge
    // stays at or left of its old one and that keeps the kerf to every later
    // piece of the source. Order and orientations are copied from the source.
    // placed is kept in step with the pieces actually placed: a piece that
    // finds no position leaves its candidate marked not placed.
    void rebuild_from(const t_sheet_individual& source, const t_sheet_part* candidates, int32_t length,
                      int32_t width, int32_t kerf);

    // trunc(n x rate) + 1 rounds: two order positions exchanged when the
    // parent position is 5 or more, then one orientation flipped when its
    // candidate may turn. Nothing changes when n x rate is negative or not a
    // number.
    void mutate(const t_sheet_part* candidates, int32_t parent_position, t_lfsr113_random& random, double rate);

    // Smaller waste area (within 0.01); then smaller last_y; then fewer x
    // profile steps.
    bool is_better(const t_sheet_individual_3& other) const;

    // Into a working layout: part_repetition entry i := -1 when candidate i
    // is not placed, else 0 (for i < n); the pieces; the waste array made anew
    // for exactly the wastes; figures, counts, L, W, last_x, last_y; no cuts.
    void write_to(t_sheet_work_layout& layout) const;

    // waste_surface and area_max1..3 from the waste list.
    void evaluate_wastes();
    // Drops wastes whose width or height is below 1, keeping the order.
    void remove_degenerate_wastes();
    // Appends the waste (x1, y1)-(x2, y2) when x1 < x2 and y1 < y2 (and both
    // sizes fit an int32_t), growing
    // the waste array by one entry (to no less than 4 x capacity + 4);
    // answers whether it was added. The waste figures are left to
    // evaluate_wastes.
    bool add_waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // covered_area x 100 / (L x W); 0 for an empty region.
    double coverage_percent() const;
    // L x W - covered_area.
    double waste_area() const;
    // Whether some piece has x1 - kerf < px < x2 + kerf and
    // y1 - kerf < py < y2 + kerf.
    bool point_in_kerf_zone(int32_t px, int32_t py, int32_t kerf) const;
};

// The turned search's best against the first best: smaller waste area; then
// a larger free strip (L - last_x) x W of the turned one than (W - last_y) x L
// of the other (by more than 0.01); then fewer x profile steps.
bool compare_turned_strip_result(const t_sheet_individual_3& turned, const t_sheet_individual_3& other);
// The same order on the individuals as they lie: smaller waste area; then a
// larger free strip (W - last_y) x L of a than of b (by more than 0.01); then
// fewer x profile steps.
bool compare_unturned_strip_result(const t_sheet_individual_3& a, const t_sheet_individual_3& b);
// Smaller waste surface; then larger area_max1, area_max2, area_max3 (all
// within 0.01); then fewer wastes.
bool compare_converted_strip_result(const t_sheet_individual_3& a, const t_sheet_individual_3& b);
// The population order: waste area ascending (within 0.01), then last_y,
// then x profile steps; 0 when equal.
int compare_strip_individuals(const t_sheet_individual_3& a, const t_sheet_individual_3& b);
// Sorts the individuals lo..hi by compare_strip_individuals with the
// engine's quicksort scheme (middle pivot, no allocation), so that equal
// individuals end in the same order on every platform.
void sort_strip_individuals(t_sheet_individual_3* individuals, int32_t lo, int32_t hi);

#endif
