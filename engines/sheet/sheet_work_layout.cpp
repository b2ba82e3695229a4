/*
 * Manages the working layout's arrays beside their allocated lengths, so each capacity stays the
 * length of its array. allocate sizes the arrays from the part count, which must be set first.
 * make_room, add_waste_slots and remake_wastes grow or replace arrays through grow_array, and
 * assign copies another layout into them. reset clears counts and figures but keeps the arrays;
 * release frees them.
 */
#include "engines/sheet/sheet_work_layout.h"

#include <algorithm>
#include <climits>

namespace {

// The standard array lengths for n parts; 0 for a negative n, and 0 for every
// array when the largest would not fit an int32.
struct t_work_sizes {
    int32_t pieces;
    int32_t cuts;
    int32_t wastes;
    int32_t repetitions;
};

// The arithmetic runs in int64, so 8 * parts + 4 cannot overflow before the test. Example: n = 10
// gives 10 pieces, 62 cuts, 84 wastes and 10 repetition entries. From n = 2^28 on, the waste
// length would pass INT32_MAX and every size is 0.
t_work_sizes standard_sizes(int32_t n)
{
    const int64_t parts = n > 0 ? n : 0;
    if (8 * parts + 4 > INT32_MAX)
        return {0, 0, 0, 0};
    return {int32_t(parts), int32_t(6 * parts + 2), int32_t(8 * parts + 4), int32_t(parts)};
}

template <typename T>
T* new_array(int32_t count)
{
    return count > 0 ? new T[size_t(count)] : nullptr;
}

// Grows array (holding capacity entries) to at least count entries, keeping
// the old entries; the new entries get the value fill.
template <typename T>
void grow_array(T*& array, int32_t& capacity, int32_t count, const T& fill)
{
    // A null array counts as capacity 0 whatever the stored value, so nothing is read from it.
    if (array && capacity >= count)
        return;
    if (!array)
        capacity = 0;
    if (count <= 0)
        return;
    T* grown = new T[size_t(count)];
    // Example: capacity 4 grown to 10 copies entries 0..3, sets 4..9 to fill, and only then frees
    // the old array.
    for (int32_t i = 0; i < capacity; ++i)
        grown[i] = array[i];
    for (int32_t i = capacity; i < count; ++i)
        grown[i] = fill;
    delete[] array;
    array = grown;
    capacity = count;
}

// Mirrors the interval (top, bottom) at d: it becomes (d - bottom, d - top).
inline void mirror_pair(int32_t& top, int32_t& bottom, int32_t d)
{
    // new_top is taken before bottom is overwritten, because the new bottom needs the old top.
    // Example: (10, 30) at d = 100 becomes (70, 90).
    const int32_t new_top = d - bottom;
    bottom = d - top;
    top = new_top;
}

}  // namespace

t_sheet_work_layout::t_sheet_work_layout()
    : last_x(0), last_y(0), covered_area_by_parts_full(0), area_max1(0), area_max2(0), area_max3(0),
      waste_surface(0), part_repetition(nullptr), piece_capacity(0), cut_capacity(0), waste_capacity(0),
      repetition_capacity(0)
{
}

t_sheet_work_layout::~t_sheet_work_layout()
{
    release();
}

void t_sheet_work_layout::allocate()
{
    // Arrays held before are freed; the counts start at 0 on the new arrays.
    const int32_t keep_part_count = part_count;
    // release sets the part count to 0 along with the counts, so the saved count is put back
    // before the sizes are derived from it.
    release();
    part_count = keep_part_count;
    const t_work_sizes sizes = standard_sizes(part_count);
    cuts = new_array<t_sheet_cut>(sizes.cuts);
    cut_capacity = sizes.cuts;
    part_repetition = new_array<int32_t>(sizes.repetitions);
    repetition_capacity = sizes.repetitions;
    // allocate starts these entries at 0, whereas reset and make_room use -1 for a part not
    // placed.
    for (int32_t i = 0; i < repetition_capacity; ++i)
        part_repetition[i] = 0;
    wastes = new_array<t_sheet_waste>(sizes.wastes);
    waste_capacity = sizes.wastes;
    pieces = new_array<t_sheet_piece>(sizes.pieces);
    piece_capacity = sizes.pieces;
}

void t_sheet_work_layout::reset()
{
    // Every allocated entry is set, including any beyond part_count.
    for (int32_t i = 0; part_repetition && i < repetition_capacity; ++i)
        part_repetition[i] = -1;
    num_pieces = 0;
    num_cuts = 0;
    num_wastes = 0;
    last_x = 0;
    last_y = 0;
    covered_area_by_parts_full = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    waste_surface = 0;
}

void t_sheet_work_layout::make_room(int32_t piece_count, int32_t cut_count, int32_t waste_count,
                                    int32_t repetition_count)
{
    grow_array(pieces, piece_capacity, piece_count, t_sheet_piece());
    grow_array(cuts, cut_capacity, cut_count, t_sheet_cut());
    grow_array(wastes, waste_capacity, waste_count, t_sheet_waste());
    grow_array(part_repetition, repetition_capacity, repetition_count, int32_t(-1));
}

void t_sheet_work_layout::remake_wastes(int32_t count)
{
    // The old contents are lost. waste_capacity becomes 0 for a count of 0 or less, because no
    // array is made then.
    delete[] wastes;
    wastes = new_array<t_sheet_waste>(count);
    waste_capacity = wastes ? count : 0;
    num_wastes = 0;
}

void t_sheet_work_layout::assign(const t_sheet_work_layout& other)
{
    if (this == &other)
        return;
    // What the other layout really holds: never more than its arrays.
    const int32_t other_cuts = other.cuts ? std::max(0, std::min(other.num_cuts, other.cut_capacity)) : 0;
    // Example: num_wastes 90 with waste_capacity 84 copies 84 wastes; a null array or a negative
    // count copies none.
    const int32_t other_wastes =
        other.wastes ? std::max(0, std::min(other.num_wastes, other.waste_capacity)) : 0;
    const int32_t other_pieces =
        other.pieces ? std::max(0, std::min(other.num_pieces, other.piece_capacity)) : 0;
    const int32_t other_repetitions =
        other.part_repetition ? std::max(0, std::min(other.part_count, other.repetition_capacity)) : 0;

    // Arrays too short are grown, to at least the standard sizes of this
    // layout's own part count, so that later repetitions still find room.
    const t_work_sizes own = standard_sizes(part_count);
    // A count that fits is passed through unchanged, and grow_array then leaves that array alone.
    // Otherwise the target is the larger of the count and the standard size. Example with part
    // count 10 (84 standard wastes) and 50 wastes held: 60 wastes grow the array to 84, 100 grow
    // it to 100.
    auto needed = [](int32_t count, int32_t capacity, int32_t standard) {
        return count <= capacity ? count : std::max(count, standard);
    };
    make_room(needed(other_pieces, pieces ? piece_capacity : 0, own.pieces),
              needed(other_cuts, cuts ? cut_capacity : 0, own.cuts),
              needed(other_wastes, wastes ? waste_capacity : 0, own.wastes),
              needed(other_repetitions, part_repetition ? repetition_capacity : 0, own.repetitions));

    for (int32_t i = 0; i < other_cuts; ++i)
        cuts[i] = other.cuts[i];
    for (int32_t i = 0; i < other_repetitions; ++i)
        part_repetition[i] = other.part_repetition[i];
    for (int32_t i = 0; i < other_wastes; ++i)
        wastes[i] = other.wastes[i];
    for (int32_t i = 0; i < other_pieces; ++i)
        pieces[i] = other.pieces[i];
    num_cuts = other_cuts;
    num_wastes = other_wastes;
    num_pieces = other_pieces;
    L = other.L;
    W = other.W;
    last_x = other.last_x;
    last_y = other.last_y;
    covered_area_by_parts_full = other.covered_area_by_parts_full;
    area_max1 = other.area_max1;
    area_max2 = other.area_max2;
    area_max3 = other.area_max3;
    waste_surface = other.waste_surface;
}

void t_sheet_work_layout::detach_arrays()
{
    // num_pieces, num_cuts and num_wastes are left as they were. Freeing the arrays is then up to
    // whoever holds the pointers, since release and the destructor no longer reach them.
    pieces = nullptr;
    cuts = nullptr;
    wastes = nullptr;
    part_repetition = nullptr;
    piece_capacity = 0;
    cut_capacity = 0;
    waste_capacity = 0;
    repetition_capacity = 0;
}

void t_sheet_work_layout::release()
{
    // The base arrays go through clear(); part_repetition belongs to this type and is freed here.
    clear();
    delete[] part_repetition;
    part_repetition = nullptr;
    piece_capacity = 0;
    cut_capacity = 0;
    waste_capacity = 0;
    repetition_capacity = 0;
}

void t_sheet_work_layout::remove_empty_wastes()
{
    if (!wastes)
        return;
    // This is a stable compaction in place: kept trails i, and a waste moves only after an earlier
    // one was dropped. Example: widths 5, 0, 7 leave two wastes, with the 7 moved to index 1.
    int32_t kept = 0;
    for (int32_t i = 0; i < num_wastes; ++i) {
        if (wastes[i].width < 1 || wastes[i].height < 1)
            continue;
        if (kept != i)
            wastes[kept] = wastes[i];
        ++kept;
    }
    num_wastes = kept;
}

void t_sheet_work_layout::add_waste_slots(int32_t k)
{
    if (k <= 0)
        return;
    const int32_t held = wastes ? waste_capacity : 0;
    // Growth that would pass INT32_MAX is refused and leaves the array as it was.
    if (int64_t(held) + k > INT32_MAX)
        return;
    grow_array(wastes, waste_capacity, held + k, t_sheet_waste());
}

void t_sheet_work_layout::mirror_along_length(int32_t length)
{
    for (int32_t i = 0; wastes && i < num_wastes; ++i)
        mirror_pair(wastes[i].top_x, wastes[i].bottom_x, length);
    for (int32_t i = 0; pieces && i < num_pieces; ++i)
        mirror_pair(pieces[i].top_x, pieces[i].bottom_x, length);
    for (int32_t i = 0; cuts && i < num_cuts; ++i) {
        t_sheet_cut& cut = cuts[i];
        mirror_pair(cut.top_x, cut.bottom_x, length);
        // Example: at length 100, a vertical cut at x = 40 of thickness 5 covers [40, 45).
        // mirror_pair moves it to 60, and the shift by 5 gives 55, so the cut covers [55, 60), the
        // image of its old band.
        if (cut.is_vertical()) {
            cut.top_x -= cut.thickness;
            cut.bottom_x -= cut.thickness;
        }
    }
}

void t_sheet_work_layout::mirror_along_width(int32_t width)
{
    for (int32_t i = 0; wastes && i < num_wastes; ++i)
        mirror_pair(wastes[i].top_y, wastes[i].bottom_y, width);
    for (int32_t i = 0; pieces && i < num_pieces; ++i)
        mirror_pair(pieces[i].top_y, pieces[i].bottom_y, width);
    for (int32_t i = 0; cuts && i < num_cuts; ++i) {
        t_sheet_cut& cut = cuts[i];
        mirror_pair(cut.top_y, cut.bottom_y, width);
        // This is the same correction for cuts whose thickness lies along y.
        if (cut.is_horizontal()) {
            cut.top_y -= cut.thickness;
            cut.bottom_y -= cut.thickness;
        }
    }
}
