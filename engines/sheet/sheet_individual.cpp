/*
 * Genome and layout storage for the individuals of genetic search 1, together with their ranking.
 * An individual owns per-part arrays (order, orientation, placed, two run lengths, split choices)
 * and, after allocate_layout, piece, cut and waste arrays sized from capacity. mutate changes the
 * genome and recomputes the runs. The decoded figures (covered area, largest wastes, last_x and
 * last_y) feed is_better and compare_individuals. sort_individuals orders a slice of the
 * population by compare_individuals, moving individuals by swapping their storage, and write_to
 * copies an individual's layout out into a work layout.
 */
#include "engines/sheet/sheet_individual.h"

#include "engines/sheet/partition_sort.h"

#include "foundation/tolerance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

template <typename T>
T* new_array(int32_t count)
{
    // A count of zero or less gives a null array instead of an empty allocation, so empty
    // individuals carry null arrays.
    return count > 0 ? new T[static_cast<size_t>(count)] : nullptr;
}

template <typename T>
void copy_entries(T* to, const T* from, int32_t count)
{
    // A null side copies nothing, so individuals with empty arrays can be assigned to each other.
    if (!to || !from)
        return;
    for (int32_t i = 0; i < count; ++i)
        to[i] = from[i];
}

bool allows_rotation(const t_sheet_part& part)
{
    return part.allow_rotation != 0;
}

// The sizes of the three layout arrays for a capacity c: c pieces, 6c + 2
// cuts, 8c + 4 wastes (0 for all when they would not fit an int32).
void layout_sizes(int32_t capacity, int32_t& pieces, int32_t& cuts, int32_t& wastes)
{
    // Computed in 64 bits so that 8c + 4 is checked before it can overflow. Example: capacity 1000
    // gives 1000 pieces, 6002 cuts and 8004 wastes; a negative capacity gives 0, 2 and 4.
    const int64_t c = capacity > 0 ? capacity : 0;
    if (8 * c + 4 > INT32_MAX) {
        pieces = cuts = wastes = 0;
        return;
    }
    pieces = static_cast<int32_t>(c);
    cuts = static_cast<int32_t>(6 * c + 2);
    wastes = static_cast<int32_t>(8 * c + 4);
}

// The figures by which individuals are ordered, copied out of one so that the
// pivot of the population sort stays fixed while the individuals move.
struct t_individual_key {
    // waste_area through num_wastes follow the order in which compare_keys consults them;
    // waste_type of the first key decides whether used_extent takes part.
    double waste_area;
    int32_t used_extent;
    double area_max1;
    double area_max2;
    double area_max3;
    int32_t num_wastes;
    uint8_t waste_type;
};

t_individual_key key_of(const t_sheet_individual& s)
{
    return {s.waste_area(), s.used_extent(), s.area_max1, s.area_max2, s.area_max3, s.num_wastes, s.waste_type};
}

int compare_keys(const t_individual_key& a, const t_individual_key& b)
{
    // A negative result means a ranks first. Less waste comes first; then, only when a's
    // waste_type is 1, the smaller used extent; then the larger max1, max2 and max3 in turn; then
    // fewer wastes. All ties give 0. The sign flips for the max areas because a larger largest
    // waste ranks first.
    int c = compare_within(a.waste_area, b.waste_area, 0.01);
    if (c != 0)
        return c;
    if (a.waste_type == 1 && a.used_extent != b.used_extent)
        return a.used_extent < b.used_extent ? -1 : 1;
    c = compare_within(a.area_max1, b.area_max1, 0.01);
    if (c != 0)
        return -c;
    c = compare_within(a.area_max2, b.area_max2, 0.01);
    if (c != 0)
        return -c;
    c = compare_within(a.area_max3, b.area_max3, 0.01);
    if (c != 0)
        return -c;
    if (a.num_wastes != b.num_wastes)
        return a.num_wastes < b.num_wastes ? -1 : 1;
    return 0;
}

}  // namespace

t_sheet_individual::t_sheet_individual()
    : waste_type(0), capacity(0), order(nullptr), orientation(nullptr), placed(nullptr),
      covered_area_by_parts_full(0), covered_area_percent(0), waste_surface(0), area_max1(0), area_max2(0),
      area_max3(0), last_x(0), last_y(0), run_same_size(nullptr), run_any_orientation(nullptr),
      split_choice(nullptr), always_try_rotation(0), split_by_leftover(0)
{
}

t_sheet_individual::~t_sheet_individual()
{
    release();
}

// The existing arrays are freed and remade for part_count entries, so part_count must be set
// beforehand. The genome starts as the identity order with no turns, placed 255, runs of 1 and
// split choices 0.
void t_sheet_individual::allocate_genome()
{
    delete[] order;
    delete[] orientation;
    delete[] placed;
    delete[] run_same_size;
    delete[] run_any_orientation;
    delete[] split_choice;
    const int32_t n = part_count > 0 ? part_count : 0;
    order = new_array<int32_t>(n);
    orientation = new_array<uint8_t>(n);
    placed = new_array<uint8_t>(n);
    run_same_size = new_array<int32_t>(n);
    run_any_orientation = new_array<int32_t>(n);
    split_choice = new_array<uint8_t>(n);
    for (int32_t i = 0; i < n; ++i) {
        order[i] = i;
        orientation[i] = 0;
        placed[i] = 255;
        run_same_size[i] = 1;
        run_any_orientation[i] = 1;
        split_choice[i] = 0;
    }
}

// capacity must be set before this call, and the layout counts restart at 0. A capacity too large
// for layout_sizes leaves all three layout arrays null.
void t_sheet_individual::allocate_layout()
{
    allocate_genome();
    delete[] pieces;
    delete[] cuts;
    delete[] wastes;
    int32_t piece_count = 0;
    int32_t cut_count = 0;
    int32_t waste_count = 0;
    layout_sizes(capacity, piece_count, cut_count, waste_count);
    pieces = new_array<t_sheet_piece>(piece_count);
    cuts = new_array<t_sheet_cut>(cut_count);
    wastes = new_array<t_sheet_waste>(waste_count);
    num_pieces = 0;
    num_cuts = 0;
    num_wastes = 0;
}

void t_sheet_individual::assign_genome(const t_sheet_individual& other)
{
    // Only the smaller of the two part counts is copied, and part_count itself is kept, so a
    // longer target keeps its own trailing entries.
    if (this == &other)
        return;
    const int32_t n = std::min(part_count, other.part_count);
    copy_entries(order, other.order, n);
    copy_entries(orientation, other.orientation, n);
    copy_entries(placed, other.placed, n);
    copy_entries(run_same_size, other.run_same_size, n);
    copy_entries(run_any_orientation, other.run_any_orientation, n);
    copy_entries(split_choice, other.split_choice, n);
    L = other.L;
    W = other.W;
    always_try_rotation = other.always_try_rotation;
    split_by_leftover = other.split_by_leftover;
    capacity = other.capacity;
    last_x = other.last_x;
    last_y = other.last_y;
    waste_type = other.waste_type;
}

void t_sheet_individual::assign(const t_sheet_individual& other)
{
    if (this == &other)
        return;
    // The layout counts are copied without the piece, cut and waste records, which stay as the
    // target had them.
    assign_genome(other);
    covered_area_by_parts_full = other.covered_area_by_parts_full;
    covered_area_percent = other.covered_area_percent;
    waste_surface = other.waste_surface;
    area_max1 = other.area_max1;
    area_max2 = other.area_max2;
    area_max3 = other.area_max3;
    num_pieces = other.num_pieces;
    num_cuts = other.num_cuts;
    num_wastes = other.num_wastes;
}

void t_sheet_individual::release()
{
    // The genome pointers are nulled after deletion, so a later call or the destructor does not
    // free them again.
    delete[] order;
    delete[] orientation;
    delete[] placed;
    delete[] run_same_size;
    delete[] run_any_orientation;
    delete[] split_choice;
    order = nullptr;
    orientation = nullptr;
    placed = nullptr;
    run_same_size = nullptr;
    run_any_orientation = nullptr;
    split_choice = nullptr;
    waste_type = 0;
    capacity = 0;
    always_try_rotation = 0;
    split_by_leftover = 0;
    covered_area_by_parts_full = 0;
    covered_area_percent = 0;
    waste_surface = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    last_x = 0;
    last_y = 0;
    t_sheet_layout_base::clear();
}

void t_sheet_individual::swap(t_sheet_individual& o)
{
    if (this == &o)
        return;
    // Exchanges every member, owned arrays included, so two individuals trade places with no copy
    // or allocation; sort_individuals moves population entries this way.
    std::swap(L, o.L);
    std::swap(W, o.W);
    std::swap(part_count, o.part_count);
    std::swap(pieces, o.pieces);
    std::swap(num_pieces, o.num_pieces);
    std::swap(cuts, o.cuts);
    std::swap(num_cuts, o.num_cuts);
    std::swap(wastes, o.wastes);
    std::swap(num_wastes, o.num_wastes);
    std::swap(waste_type, o.waste_type);
    std::swap(capacity, o.capacity);
    std::swap(order, o.order);
    std::swap(orientation, o.orientation);
    std::swap(placed, o.placed);
    std::swap(covered_area_by_parts_full, o.covered_area_by_parts_full);
    std::swap(covered_area_percent, o.covered_area_percent);
    std::swap(waste_surface, o.waste_surface);
    std::swap(area_max1, o.area_max1);
    std::swap(area_max2, o.area_max2);
    std::swap(area_max3, o.area_max3);
    std::swap(last_x, o.last_x);
    std::swap(last_y, o.last_y);
    std::swap(run_same_size, o.run_same_size);
    std::swap(run_any_orientation, o.run_any_orientation);
    std::swap(split_choice, o.split_choice);
    std::swap(always_try_rotation, o.always_try_rotation);
    std::swap(split_by_leftover, o.split_by_leftover);
}

double t_sheet_individual::coverage_percent() const
{
    // Example: a 100 x 50 sheet with 2500 covered answers 50; a sheet of zero area answers 0
    // instead of dividing.
    const double sheet_area = static_cast<double>(L) * static_cast<double>(W);
    if (sheet_area == 0)
        return 0;
    return covered_area_by_parts_full * 100.0 / sheet_area;
}

double t_sheet_individual::waste_area() const
{
    return static_cast<double>(L) * static_cast<double>(W) - covered_area_by_parts_full;
}

int32_t t_sheet_individual::used_extent() const
{
    // The extent is read along the sheet's longer side: last_x on a sheet longer in x, last_y on
    // one longer in y, and the smaller of the two on a square sheet.
    if (L > W)
        return last_x;
    if (L < W)
        return last_y;
    return std::min(last_x, last_y);
}

void t_sheet_individual::compute_runs(const t_sheet_part* candidates)
{
    const int32_t n = part_count;
    if (n <= 0 || !order || !run_same_size || !run_any_orientation || !candidates)
        return;
    // Runs are built backwards from the end, so entry p counts the consecutive order positions
    // from p on that share its laid size. Example: laid sizes A, A, B give run_same_size 2, 1, 1.
    run_same_size[n - 1] = 1;
    run_any_orientation[n - 1] = 1;
    for (int32_t p = n - 2; p >= 0; --p) {
        const t_sheet_part& a = candidates[order[p]];
        const t_sheet_part& b = candidates[order[p + 1]];
        const bool a_turned = orientation[order[p]] != 0;
        const bool b_turned = orientation[order[p + 1]] != 0;
        const int32_t ax = a_turned ? a.width : a.length;
        const int32_t ay = a_turned ? a.length : a.width;
        const int32_t bx = b_turned ? b.width : b.length;
        const int32_t by = b_turned ? b.length : b.width;
        // orientation is indexed by part, not by order position. Sizes are taken after
        // orientation, so two equal parts laid differently break a same-size run.
        // run_any_orientation ignores orientation, but it needs both parts to allow rotation.
        run_same_size[p] = (ax == bx && ay == by) ? run_same_size[p + 1] + 1 : 1;
        const bool same_either_way = (a.length == b.length && a.width == b.width) ||
                                     (a.length == b.width && a.width == b.length);
        run_any_orientation[p] =
            (allows_rotation(a) && allows_rotation(b) && same_either_way) ? run_any_orientation[p + 1] + 1 : 1;
    }
}

void t_sheet_individual::mutate(const t_sheet_part* candidates, int32_t parent_index, t_lfsr113_random& random,
                                double rate)
{
    const int32_t n = part_count;
    if (n <= 0 || !order || !orientation || !split_choice || !candidates)
        return;
    // k = n x rate truncated towards zero; a negative (or undefined) product
    // changes nothing, an absurdly large one is held to the int32 range.
    const double product = static_cast<double>(n) * rate;
    // The loop runs k + 1 times: n = 10 and rate 0.1 give k = 1 and so two passes, and a rate of 0
    // still makes one pass. Each pass draws four values for parent indices from 10 on and two
    // otherwise, which shifts every later draw of the shared generator. A drawn orientation
    // toggles only if the part may rotate.
    if (product >= 0) {
        const int64_t k = product >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int64_t>(product);
        for (int64_t pass = 0; pass <= k; ++pass) {
            if (parent_index >= 10) {
                const int p1 = random.uniform_int(0, n - 1);
                const int p2 = random.uniform_int(0, n - 1);
                std::swap(order[p1], order[p2]);
            }
            const int q = random.uniform_int(0, n - 1);
            if (allows_rotation(candidates[q]))
                orientation[q] = orientation[q] ? 0 : 1;
            const int s = random.uniform_int(0, n - 1);
            split_choice[s] = split_choice[s] ? 0 : 1;
        }
    }
    // The runs are recomputed at the end of each call, so they follow the mutated order and
    // orientation.
    compute_runs(candidates);
}

bool t_sheet_individual::is_better(const t_sheet_individual& other) const
{
    // is_better prefers fewer wastes before it compares the largest wastes, and equal figures
    // answer false.
    int c = compare_within(waste_area(), other.waste_area(), 0.01);
    if (c != 0)
        return c < 0;
    if (waste_type == 1) {
        const int32_t mine = used_extent();
        const int32_t theirs = other.used_extent();
        if (mine != theirs)
            return mine < theirs;
    }
    if (num_wastes != other.num_wastes)
        return num_wastes < other.num_wastes;
    c = compare_within(area_max1, other.area_max1, 0.01);
    if (c != 0)
        return c > 0;
    c = compare_within(area_max2, other.area_max2, 0.01);
    if (c != 0)
        return c > 0;
    return compare_within(area_max3, other.area_max3, 0.01) > 0;
}

void t_sheet_individual::write_to(t_sheet_work_layout& layout) const
{
    // Counts are clamped to 0 and taken as 0 for a null array, so the layout's counts never exceed
    // what was copied.
    const int32_t n = part_count > 0 ? part_count : 0;
    const int32_t piece_count = pieces ? std::max(0, num_pieces) : 0;
    const int32_t cut_count = cuts ? std::max(0, num_cuts) : 0;
    const int32_t waste_count = wastes ? std::max(0, num_wastes) : 0;
    // A layout too small for what the individual holds grows first.
    layout.make_room(piece_count, cut_count, 0, n);
    for (int32_t i = 0; placed && i < n; ++i)
        layout.part_repetition[i] = static_cast<int8_t>(placed[i]);
    copy_entries(layout.pieces, pieces, piece_count);
    layout.remake_wastes(waste_count);
    copy_entries(layout.wastes, wastes, waste_count);
    copy_entries(layout.cuts, cuts, cut_count);
    layout.covered_area_by_parts_full = covered_area_by_parts_full;
    layout.area_max1 = area_max1;
    layout.area_max2 = area_max2;
    layout.area_max3 = area_max3;
    layout.waste_surface = waste_surface;
    layout.last_x = last_x;
    layout.last_y = last_y;
    layout.num_pieces = piece_count;
    layout.num_cuts = cut_count;
    layout.num_wastes = waste_count;
    layout.L = L;
    layout.W = W;
}

bool t_sheet_individual::is_clear_of_later_pieces(int32_t k, int32_t x, int32_t y, int32_t kerf) const
{
    // An index outside the pieces answers true; only the pieces after k are checked.
    if (!pieces || k < 0 || k >= num_pieces)
        return true;
    const t_sheet_piece& moved = pieces[k];
    // The moved piece keeps its length along x and its width along y, with its top corner at (x,
    // y); the other pieces' centres come from their corners. A conflict needs both centre
    // distances below the sum of the half sizes plus kerf, within 0.01. Example: a moved 100 x 50
    // piece at (0, 0) and another 100 x 50 piece centred at (120, 25), with kerf 4, give 70 < 104
    // in x and 0 < 54 in y, so the answer is false.
    const double half_length = moved.length / 2.0;
    const double half_width = moved.width / 2.0;
    const double cx = x + half_length;
    const double cy = y + half_width;
    for (int32_t m = k + 1; m < num_pieces; ++m) {
        const t_sheet_piece& other = pieces[m];
        const double mx = (static_cast<double>(other.top_x) + other.bottom_x) / 2.0;
        const double my = (static_cast<double>(other.top_y) + other.bottom_y) / 2.0;
        const bool close_x = compare_within(std::fabs(cx - mx), half_length + other.length / 2.0 + kerf, 0.01) < 0;
        const bool close_y = compare_within(std::fabs(cy - my), half_width + other.width / 2.0 + kerf, 0.01) < 0;
        if (close_x && close_y)
            return false;
    }
    return true;
}

int compare_individuals(const t_sheet_individual& a, const t_sheet_individual& b)
{
    // Negative when a ranks before b, by the figures compare_keys reads.
    return compare_keys(key_of(a), key_of(b));
}

void sort_individuals(t_sheet_individual* individuals, int32_t lo, int32_t hi)
{
    // A null array or an empty range returns at once. The third test answers true when the
    // individual ranks after the pivot, so both tests judge against the same copied key.
    if (!individuals || hi <= lo)
        return;
    sort_population<t_individual_key>(
        individuals, lo, hi, [](t_individual_key& pivot, const t_sheet_individual& s) { pivot = key_of(s); },
        [](const t_sheet_individual& s, const t_individual_key& pivot) { return compare_keys(key_of(s), pivot) < 0; },
        [](const t_individual_key& pivot, const t_sheet_individual& s) { return compare_keys(key_of(s), pivot) > 0; },
        [](t_sheet_individual& a, t_sheet_individual& b) { a.swap(b); });
}
