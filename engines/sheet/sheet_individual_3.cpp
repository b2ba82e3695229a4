#include "engines/sheet/sheet_individual_3.h"

#include "engines/sheet/partition_sort.h"
#include "engines/sheet/sheet_geometry.h"

#include "foundation/clamp_to_int32.h"
#include "foundation/point.h"
#include "foundation/tolerance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

template <typename T>
T* new_array(int64_t count)
{
    return count > 0 && count <= INT32_MAX ? new T[static_cast<size_t>(count)] : nullptr;
}

template <typename T>
void copy_entries(T* to, const T* from, int32_t count)
{
    if (!to || !from)
        return;
    for (int32_t i = 0; i < count; ++i)
        to[i] = from[i];
}

// A kerf below 0 would let pieces overlap; it counts as 0.
inline int32_t sound_kerf(int32_t kerf)
{
    return kerf > 0 ? kerf : 0;
}

// ---------------------------------------------------------------------------
// Profiles

// Raises the stretch [lo, hi] of a profile to value: every segment that
// overlaps it (touching at one end does not count) and reaches less than
// value is raised to value. The segment holding lo is split at lo only when
// reference is at or beyond the old reach of every overlapping segment
// (otherwise it is raised from its own start); the last overlapping segment
// is split at hi, its remainder keeping its old reach. The result is written
// through scratch and normalised.
void raise_profile(t_profile_segment*& segments, int32_t& count, t_profile_segment*& scratch, int32_t room,
                   int32_t lo, int32_t hi, int32_t value, int32_t reference, int32_t extent, int32_t cap)
{
    int32_t first = -1;
    int32_t last = -1;
    int32_t old_reach = INT32_MIN;
    for (int32_t j = 0; j < count; ++j) {
        const t_profile_segment& s = segments[j];
        const int64_t end = static_cast<int64_t>(s.start) + s.extent;
        if (int_ranges_overlap(s.start, clamp_to_int32(end), lo, hi)) {
            if (first < 0)
                first = j;
            last = j;
            old_reach = std::max(old_reach, s.reach);
        }
    }
    if (first < 0 || count + 2 > room)
        return;
    const bool split_at_lo = reference >= old_reach;
    int32_t made = 0;
    for (int32_t j = 0; j < first; ++j)
        scratch[made++] = segments[j];
    for (int32_t j = first; j <= last; ++j) {
        const t_profile_segment s = segments[j];
        const int32_t end = s.start + s.extent;
        int32_t from = s.start;
        if (j == first && split_at_lo && s.start < lo) {
            scratch[made++] = {s.start, lo - s.start, s.reach};
            from = lo;
        }
        const int32_t raised = std::max(s.reach, value);
        if (j == last && hi < end) {
            scratch[made++] = {from, hi - from, raised};
            scratch[made++] = {hi, end - hi, s.reach};
        } else {
            scratch[made++] = {from, end - from, raised};
        }
    }
    for (int32_t j = last + 1; j < count; ++j)
        scratch[made++] = segments[j];
    std::swap(segments, scratch);
    count = made;
    normalize_profile(segments, count, extent, cap);
}

// The walks over a profile from every start segment in turn. The walk from
// segment i takes in segments while their summed extents are below need; it
// is sufficient when it covers at least need, or when it took in every
// remaining segment and covers at least size; its reach is the largest reach
// among the segments taken. The window of taken segments only moves forward,
// and a queue of falling reaches gives its largest, so a whole pass costs
// time proportional to the profile's length.
class t_profile_walk {
public:
    t_profile_walk(const t_profile_segment* segments, int32_t count, int32_t* queue, int64_t size, int64_t need)
        : segments_(segments), count_(count), queue_(queue), size_(size), need_(need), end_(0), covered_(0),
          head_(0), tail_(0)
    {
    }

    // The walk from segment i; starts must come in increasing order.
    bool from(int32_t i, int32_t& reach)
    {
        while (start_ < i) {
            // Segment start_ leaves the window.
            if (end_ > start_) {
                covered_ -= segments_[start_].extent;
                if (head_ < tail_ && queue_[head_] == start_)
                    ++head_;
            }
            ++start_;
        }
        if (end_ < i) {
            end_ = i;
            covered_ = 0;
            head_ = tail_ = 0;
        }
        while (end_ < count_ && covered_ < need_) {
            covered_ += segments_[end_].extent;
            while (tail_ > head_ && segments_[queue_[tail_ - 1]].reach <= segments_[end_].reach)
                --tail_;
            queue_[tail_++] = end_;
            ++end_;
        }
        reach = head_ < tail_ ? std::max(0, segments_[queue_[head_]].reach) : 0;
        return covered_ >= need_ || (end_ == count_ && covered_ >= size_);
    }

private:
    const t_profile_segment* segments_;
    int32_t count_;
    int32_t* queue_;
    int64_t size_;
    int64_t need_;
    int32_t start_ = 0;
    int32_t end_;
    int64_t covered_;
    int32_t head_;
    int32_t tail_;
};

// A found position.
struct t_position {
    int32_t x;
    int32_t y;
    int orientation;
    bool found;
};

// Whether the position (x, y) beats the best so far: lower, or equally low
// and further left.
inline bool beats(const t_position& best, int64_t x, int64_t y)
{
    return y < best.y || (y == best.y && x < best.x);
}

// Extra conditions of a position; the decoder has none, the re-placement of
// a genetic search 1 result has its own.
struct t_no_condition {
    bool operator()(int64_t, int64_t) const { return true; }
};

// Looks for the lowest, then leftmost, position of a piece with the extents
// size[t % 2] along x and size[1 - t % 2] along y. Each orientation in turn
// scans the x profile (the first feasible segment from the left whose own
// height lies below the best height at the start of that scan) and then the
// y profile (every segment). A later orientation replaces the best only with
// a lower, or equally low and further left, position.
template <typename t_condition>
t_position place_on_profiles(const t_placement_profiles& profiles, const int32_t size[2], const int* tried,
                             int tried_count, int32_t length, int32_t width, int32_t kerf,
                             const t_condition& condition)
{
    t_position best{length, width, tried[0], false};
    const int64_t L = length;
    const int64_t W = width;
    const int64_t k = kerf;
    for (int o = 0; o < tried_count; ++o) {
        const int t = tried[o];
        const int64_t a = size[t % 2];
        const int64_t b = size[1 - t % 2];
        const int32_t best_y_at_start = best.y;
        t_profile_walk along_x(profiles.x_segments, profiles.x_count, profiles.queue, a, a + k);
        for (int32_t j = 0; j < profiles.x_count; ++j) {
            if (profiles.x_segments[j].reach >= best_y_at_start)
                continue;
            int32_t h = 0;
            if (!along_x.from(j, h))
                continue;
            const int64_t start = profiles.x_segments[j].start;
            if (h + b > W)
                continue;
            if (!(start + a + k <= L || (start + a <= L && start + a + k >= L)))
                continue;
            if (!condition(start, h))
                continue;
            if (beats(best, start, h))
                best = {static_cast<int32_t>(start), h, t, true};
            break;
        }
        t_profile_walk along_y(profiles.y_segments, profiles.y_count, profiles.queue, b, b + k);
        for (int32_t i = 0; i < profiles.y_count; ++i) {
            int32_t m = 0;
            if (!along_y.from(i, m))
                continue;
            const int64_t start = profiles.y_segments[i].start;
            if (m + a > L)
                continue;
            if (!(start + b + k <= W || (start + b <= W && start + b + k >= W)))
                continue;
            if (!beats(best, m, start))
                continue;
            if (!condition(m, start))
                continue;
            best = {m, static_cast<int32_t>(start), t, true};
        }
    }
    return best;
}

// Both profiles after a piece of extents a x b placed at (x, y).
void update_profiles(t_placement_profiles& profiles, int32_t x, int32_t y, int32_t a, int32_t b, int32_t length,
                     int32_t width, int32_t kerf)
{
    const int32_t x_end = clamp_to_int32(std::min<int64_t>(length, static_cast<int64_t>(x) + a + kerf));
    const int32_t y_end = clamp_to_int32(std::min<int64_t>(width, static_cast<int64_t>(y) + b + kerf));
    raise_profile(profiles.x_segments, profiles.x_count, profiles.scratch, profiles.room, x, x_end, y_end, y,
                  length, width);
    raise_profile(profiles.y_segments, profiles.y_count, profiles.scratch, profiles.room, y, y_end, x_end, x,
                  width, length);
}

// ---------------------------------------------------------------------------
// Wastes

inline double area_of(const t_sheet_waste& w)
{
    return static_cast<double>(w.width) * static_cast<double>(w.height);
}

void set_corners(t_sheet_waste& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    w.top_x = x1;
    w.top_y = y1;
    w.bottom_x = x2;
    w.bottom_y = y2;
    w.width = x2 - x1;
    w.height = y2 - y1;
}

// The kerf lines of the pieces along one axis: x1 - kerf and x2 + kerf where
// they lie within 0 .. extent, and 0 and extent; ascending, each once.
std::vector<int32_t> kerf_lines(const t_sheet_piece* pieces, int32_t count, bool along_x, int32_t extent,
                                int32_t kerf)
{
    std::vector<int32_t> lines;
    lines.reserve(2 * static_cast<size_t>(count > 0 ? count : 0) + 2);
    lines.push_back(0);
    lines.push_back(extent);
    for (int32_t i = 0; i < count; ++i) {
        const int64_t lo = static_cast<int64_t>(along_x ? pieces[i].top_x : pieces[i].top_y) - kerf;
        const int64_t hi = static_cast<int64_t>(along_x ? pieces[i].bottom_x : pieces[i].bottom_y) + kerf;
        if (lo >= 0 && lo <= extent)
            lines.push_back(static_cast<int32_t>(lo));
        if (hi >= 0 && hi <= extent)
            lines.push_back(static_cast<int32_t>(hi));
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The free cells of the grid, column by column (x outer, y inner); a free
// cell that continues the last waste in its column extends it.
template <typename t_taken>
std::vector<t_sheet_waste> free_cells(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
                                      const t_taken& taken)
{
    std::vector<t_sheet_waste> out;
    for (size_t c = 0; c + 1 < xs.size(); ++c) {
        for (size_t r = 0; r + 1 < ys.size(); ++r) {
            if (taken(c, r))
                continue;
            if (!out.empty()) {
                t_sheet_waste& prev = out.back();
                if (prev.top_x == xs[c] && prev.bottom_x == xs[c + 1] && prev.bottom_y == ys[r]) {
                    set_corners(prev, prev.top_x, prev.top_y, prev.bottom_x, ys[r + 1]);
                    continue;
                }
            }
            out.push_back(t_sheet_waste(xs[c], ys[r], xs[c + 1], ys[r + 1]));
        }
    }
    return out;
}

inline bool y_ranges_overlap(const t_sheet_waste& r, const t_sheet_waste& s)
{
    const int64_t d = (static_cast<int64_t>(r.top_y) + r.bottom_y) - (static_cast<int64_t>(s.top_y) + s.bottom_y);
    return std::llabs(d) < static_cast<int64_t>(r.height) + s.height;
}

// Whether r gives up the kerf on its right (else s gives it up on its left).
inline bool right_one_gives_up(const t_sheet_waste& r, const t_sheet_waste& s)
{
    if (r.top_y != s.top_y)
        return s.top_y < r.top_y;
    return r.bottom_y < s.bottom_y;
}

void give_up_right(t_sheet_waste& r, int32_t kerf)
{
    r.bottom_x -= kerf;
    r.width -= kerf;
    if (r.width < 0) {
        r.width = 0;
        r.bottom_x = r.top_x;
    }
}

void give_up_left(t_sheet_waste& s, int32_t new_left)
{
    s.top_x = new_left;
    s.width = s.bottom_x - s.top_x;
    if (s.width < 0) {
        s.width = 0;
        s.top_x = s.bottom_x;
    }
}

// Horizontal merge, waste by waste: for each waste in order, the first later
// waste that starts at its right edge with the same y range joins it; the
// search stops at the first later waste that starts further right.
void merge_right_neighbours_plainly(std::vector<t_sheet_waste>& w)
{
    for (size_t i = 0; i < w.size(); ++i) {
        for (size_t j = i + 1; j < w.size(); ++j) {
            if (w[j].top_x > w[i].bottom_x)
                break;
            if (w[j].top_x == w[i].bottom_x && w[j].top_y == w[i].top_y && w[j].bottom_y == w[i].bottom_y) {
                set_corners(w[i], w[i].top_x, w[i].top_y, w[j].bottom_x, w[i].bottom_y);
                w.erase(w.begin() + static_cast<std::ptrdiff_t>(j));
                break;
            }
        }
    }
}

// The same merge on a list made column by column (ordered by top_x, then
// top_y, with distinct top_y in a column): the only waste that can join
// waste i starts at i's right edge with i's top_y, found by binary search.
void merge_right_neighbours_indexed(std::vector<t_sheet_waste>& w)
{
    std::vector<uint8_t> removed(w.size(), 0);
    const auto before = [](const t_sheet_waste& a, const std::pair<int32_t, int32_t>& key) {
        return a.top_x < key.first || (a.top_x == key.first && a.top_y < key.second);
    };
    for (size_t i = 0; i < w.size(); ++i) {
        if (removed[i])
            continue;
        const std::pair<int32_t, int32_t> key(w[i].bottom_x, w[i].top_y);
        const auto it = std::lower_bound(w.begin() + static_cast<std::ptrdiff_t>(i) + 1, w.end(), key, before);
        if (it == w.end())
            continue;
        const size_t j = static_cast<size_t>(it - w.begin());
        if (removed[j] || w[j].top_x != key.first || w[j].top_y != key.second || w[j].bottom_y != w[i].bottom_y)
            continue;
        set_corners(w[i], w[i].top_x, w[i].top_y, w[j].bottom_x, w[i].bottom_y);
        removed[j] = 1;
    }
    size_t kept = 0;
    for (size_t i = 0; i < w.size(); ++i)
        if (!removed[i])
            w[kept++] = w[i];
    w.resize(kept);
}

// Kerf between touching wastes, over all pairs: every ordered pair r, s of
// different wastes with r's right edge on s's left edge and overlapping y
// ranges is parted by one kerf, taken from one of the two.
void part_touching_wastes_plainly(std::vector<t_sheet_waste>& w, int32_t kerf)
{
    for (size_t r = 0; r < w.size(); ++r) {
        for (size_t s = 0; s < w.size(); ++s) {
            if (s == r || w[r].bottom_x != w[s].top_x || !y_ranges_overlap(w[r], w[s]))
                continue;
            if (right_one_gives_up(w[r], w[s]))
                give_up_right(w[r], kerf);
            else
                give_up_left(w[s], w[r].bottom_x + kerf);
        }
    }
}

// The same pass with the wastes indexed by their left edge: for each r only
// the wastes whose left edge lies on r's current right edge are visited, in
// list order, exactly as the pass over every pair meets them.
void part_touching_wastes_indexed(std::vector<t_sheet_waste>& w, int32_t kerf)
{
    if (kerf == 0)
        return;  // parting by 0 changes nothing
    std::map<int32_t, std::set<int32_t>> by_left;
    for (size_t i = 0; i < w.size(); ++i)
        by_left[w[i].top_x].insert(static_cast<int32_t>(i));
    for (size_t r = 0; r < w.size(); ++r) {
        int32_t after = -1;  // the last s visited for this r
        for (;;) {
            const auto column = by_left.find(w[r].bottom_x);
            if (column == by_left.end())
                break;
            const auto it = column->second.upper_bound(after);
            if (it == column->second.end())
                break;
            const int32_t s = *it;
            after = s;
            if (static_cast<size_t>(s) == r || !y_ranges_overlap(w[r], w[s]))
                continue;
            if (right_one_gives_up(w[r], w[s])) {
                give_up_right(w[r], kerf);
            } else {
                const int32_t old_left = w[s].top_x;
                give_up_left(w[s], w[r].bottom_x + kerf);
                if (w[s].top_x != old_left) {
                    by_left[old_left].erase(s);
                    by_left[w[s].top_x].insert(s);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Population order

struct t_strip_key {
    double waste_area;
    int32_t last_y;
    int32_t steps_x;
};

t_strip_key key_of(const t_sheet_individual_3& s)
{
    return {s.waste_area(), s.last_y, s.profile_steps_x};
}

int compare_keys(const t_strip_key& a, const t_strip_key& b)
{
    const int c = compare_within(a.waste_area, b.waste_area, 0.01);
    if (c != 0)
        return c;
    if (a.last_y != b.last_y)
        return a.last_y < b.last_y ? -1 : 1;
    if (a.steps_x != b.steps_x)
        return a.steps_x < b.steps_x ? -1 : 1;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------

t_placement_profiles::t_placement_profiles()
    : x_segments(nullptr), x_count(0), y_segments(nullptr), y_count(0), scratch(nullptr), queue(nullptr), room(0)
{
}

t_placement_profiles::~t_placement_profiles()
{
    delete[] x_segments;
    delete[] y_segments;
    delete[] scratch;
    delete[] queue;
}

void t_placement_profiles::reserve(int32_t segments)
{
    if (segments <= room)
        return;
    delete[] x_segments;
    delete[] y_segments;
    delete[] scratch;
    delete[] queue;
    x_segments = new t_profile_segment[static_cast<size_t>(segments)];
    y_segments = new t_profile_segment[static_cast<size_t>(segments)];
    scratch = new t_profile_segment[static_cast<size_t>(segments)];
    queue = new int32_t[static_cast<size_t>(segments)];
    room = segments;
    x_count = 0;
    y_count = 0;
}

void t_placement_profiles::start(int32_t length, int32_t width)
{
    reserve(1);
    x_segments[0] = {0, length, 0};
    y_segments[0] = {0, width, 0};
    x_count = 1;
    y_count = 1;
}

void normalize_profile(t_profile_segment* segments, int32_t& count, int32_t extent, int32_t cap)
{
    if (!segments || count <= 0)
        return;
    for (int32_t i = 0; i < count; ++i) {
        if (segments[i].reach < 0 || segments[i].extent <= 0) {
            segments[i].extent = 0;
            segments[i].reach = 0;
        }
        if (segments[i].reach > cap)
            segments[i].reach = cap;
    }
    bool changed = true;
    while (changed) {
        changed = false;
        int32_t i = 0;
        while (i + 1 < count) {
            t_profile_segment& a = segments[i];
            const t_profile_segment& b = segments[i + 1];
            if (a.reach == b.reach || b.extent <= 0) {
                int64_t merged = static_cast<int64_t>(a.extent) + b.extent;
                if (static_cast<int64_t>(a.start) + merged > extent)
                    merged = static_cast<int64_t>(extent) - a.start;
                a.extent = clamp_to_int32(merged < 0 ? 0 : merged);
                for (int32_t j = i + 1; j + 1 < count; ++j)
                    segments[j] = segments[j + 1];
                --count;
                changed = true;
            } else {
                ++i;
            }
        }
    }
}

// ---------------------------------------------------------------------------

t_sheet_individual_3::t_sheet_individual_3()
    : waste_type(0), capacity(0), order(nullptr), orientation(nullptr), placed(nullptr), covered_area(0),
      waste_surface(0), area_max1(0), area_max2(0), area_max3(0), last_x(0), last_y(0), profile_steps_x(0),
      profile_steps_y(0)
{
}

t_sheet_individual_3::~t_sheet_individual_3()
{
    release();
}

void t_sheet_individual_3::allocate_genome(int32_t n)
{
    delete[] order;
    delete[] orientation;
    delete[] placed;
    part_count = n > 0 ? n : 0;
    order = new_array<int32_t>(part_count);
    orientation = new_array<uint8_t>(part_count);
    placed = new_array<uint8_t>(part_count);
    for (int32_t i = 0; i < part_count; ++i) {
        order[i] = i;
        orientation[i] = 0;
        placed[i] = 255;
    }
}

void t_sheet_individual_3::allocate(int32_t n, int32_t capacity_of_pieces)
{
    clear();
    allocate_genome(n);
    capacity = capacity_of_pieces > 0 ? capacity_of_pieces : 0;
    if (4 * static_cast<int64_t>(capacity) + 4 > INT32_MAX)
        capacity = 0;
    pieces = new_array<t_sheet_piece>(capacity);
    wastes = new_array<t_sheet_waste>(4 * static_cast<int64_t>(capacity) + 4);
}

void t_sheet_individual_3::release()
{
    clear();
    delete[] order;
    delete[] orientation;
    delete[] placed;
    order = nullptr;
    orientation = nullptr;
    placed = nullptr;
    capacity = 0;
    covered_area = 0;
    waste_surface = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    last_x = 0;
    last_y = 0;
    profile_steps_x = 0;
    profile_steps_y = 0;
}

void t_sheet_individual_3::assign(const t_sheet_individual_3& other)
{
    if (this == &other)
        return;
    const int32_t n = std::min(part_count, other.part_count);
    copy_entries(order, other.order, n);
    copy_entries(orientation, other.orientation, n);
    copy_entries(placed, other.placed, n);
    covered_area = other.covered_area;
    waste_surface = other.waste_surface;
    area_max1 = other.area_max1;
    area_max2 = other.area_max2;
    area_max3 = other.area_max3;
    num_pieces = other.num_pieces;
    num_wastes = other.num_wastes;
    L = other.L;
    W = other.W;
    last_x = other.last_x;
    last_y = other.last_y;
    profile_steps_x = other.profile_steps_x;
    profile_steps_y = other.profile_steps_y;
    waste_type = other.waste_type;
    capacity = other.capacity;
}

void t_sheet_individual_3::swap(t_sheet_individual_3& other)
{
    std::swap(L, other.L);
    std::swap(W, other.W);
    std::swap(part_count, other.part_count);
    std::swap(pieces, other.pieces);
    std::swap(num_pieces, other.num_pieces);
    std::swap(cuts, other.cuts);
    std::swap(num_cuts, other.num_cuts);
    std::swap(wastes, other.wastes);
    std::swap(num_wastes, other.num_wastes);
    std::swap(waste_type, other.waste_type);
    std::swap(capacity, other.capacity);
    std::swap(order, other.order);
    std::swap(orientation, other.orientation);
    std::swap(placed, other.placed);
    std::swap(covered_area, other.covered_area);
    std::swap(waste_surface, other.waste_surface);
    std::swap(area_max1, other.area_max1);
    std::swap(area_max2, other.area_max2);
    std::swap(area_max3, other.area_max3);
    std::swap(last_x, other.last_x);
    std::swap(last_y, other.last_y);
    std::swap(profile_steps_x, other.profile_steps_x);
    std::swap(profile_steps_y, other.profile_steps_y);
}

// ---------------------------------------------------------------------------
// Decoding

void t_sheet_individual_3::decode(const t_sheet_part* candidates, int32_t length, int32_t width, int32_t kerf,
                                  t_sheet_piece* piece_buffer, t_placement_profiles* profiles)
{
    kerf = sound_kerf(kerf);
    t_placement_profiles own_profiles;
    t_placement_profiles& p = profiles ? *profiles : own_profiles;
    const int64_t room = std::max<int64_t>(5 * static_cast<int64_t>(part_count) + 1, 2 * int64_t(capacity) + 3);
    p.reserve(clamp_to_int32(room));
    p.start(length, width);

    t_sheet_piece* out = piece_buffer ? piece_buffer : pieces;
    num_pieces = 0;
    num_wastes = 0;
    num_cuts = 0;
    covered_area = 0;
    waste_surface = 0;
    last_x = 0;
    last_y = 0;
    for (int32_t i = 0; placed && i < part_count; ++i)
        placed[i] = 255;

    for (int32_t position = 0; candidates && order && position < part_count; ++position) {
        const int32_t e = order[position];
        if (e < 0 || e >= part_count || !out || num_pieces >= capacity)
            continue;
        const t_sheet_part& c = candidates[e];
        if (c.length <= 0 || c.width <= 0)
            continue;
        const int32_t size[2] = {c.length, c.width};
        const int first = orientation[e] % 2;
        const int tried[2] = {first, (first + 1) % 2};
        const int tried_count = (c.allow_rotation != 0 && c.length != c.width) ? 2 : 1;
        const t_position at =
            place_on_profiles(p, size, tried, tried_count, length, width, kerf, t_no_condition());
        if (!at.found)
            continue;
        const int32_t a = size[at.orientation % 2];
        const int32_t b = size[1 - at.orientation % 2];
        orientation[e] = static_cast<uint8_t>(at.orientation);
        placed[e] = 0;
        t_sheet_piece& piece = out[num_pieces++];
        piece.top_x = at.x;
        piece.top_y = at.y;
        piece.bottom_x = at.x + a;
        piece.bottom_y = at.y + b;
        piece.length = a;
        piece.width = b;
        piece.rotated = static_cast<uint8_t>((c.stored_rotated + at.orientation) % 2);
        piece.part_index = c.index;
        piece.user_data = c.user_data;
        last_x = std::max(last_x, piece.bottom_x);
        last_y = std::max(last_y, piece.bottom_y);
        covered_area += static_cast<double>(a) * static_cast<double>(b);
        update_profiles(p, at.x, at.y, a, b, length, width, kerf);
    }
    profile_steps_x = p.x_count;
    profile_steps_y = p.y_count;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
}

// ---------------------------------------------------------------------------
// Re-placement of a genetic search 1 result

void t_sheet_individual_3::rebuild_from(const t_sheet_individual& source, const t_sheet_part* candidates,
                                        int32_t length, int32_t width, int32_t kerf)
{
    kerf = sound_kerf(kerf);
    const int32_t n = part_count;
    const int32_t source_pieces = source.pieces ? std::max(0, source.num_pieces) : 0;
    t_placement_profiles profiles;
    const int64_t room = 5 * static_cast<int64_t>(std::max(n, source_pieces)) + 1;
    profiles.reserve(clamp_to_int32(std::max<int64_t>(room, 2 * int64_t(source_pieces) + 3)));
    profiles.start(length, width);

    num_pieces = 0;
    num_wastes = 0;
    num_cuts = 0;
    covered_area = 0;
    waste_surface = 0;
    last_x = 0;
    last_y = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    const int32_t shared = std::min(n, source.part_count);
    copy_entries(order, source.order, shared);
    copy_entries(orientation, source.orientation, shared);

    // Candidate positions by part index, so that each re-placed piece marks
    // its own candidate; a candidate whose piece finds no place stays
    // unplaced and is offered again by the caller.
    std::vector<std::pair<int32_t, int32_t>> by_index;
    by_index.reserve(static_cast<size_t>(n > 0 ? n : 0));
    for (int32_t i = 0; candidates && i < n; ++i)
        by_index.emplace_back(candidates[i].index, i);
    std::sort(by_index.begin(), by_index.end());
    std::vector<uint8_t> claimed(static_cast<size_t>(n > 0 ? n : 0), 0);
    const auto claim = [&](int32_t part_index) {
        auto it = std::lower_bound(by_index.begin(), by_index.end(), std::make_pair(part_index, INT32_MIN));
        int32_t fallback = -1;
        for (; it != by_index.end() && it->first == part_index; ++it) {
            const int32_t position = it->second;
            if (claimed[static_cast<size_t>(position)])
                continue;
            if (source.placed && position < source.part_count && source.placed[position] == 0)
                return position;
            if (fallback < 0)
                fallback = position;
        }
        return fallback;
    };
    for (int32_t i = 0; placed && i < n; ++i)
        placed[i] = 255;

    for (int32_t k = 0; k < source_pieces; ++k) {
        const t_sheet_piece& p = source.pieces[k];
        if (!pieces || num_pieces >= capacity || p.length <= 0 || p.width <= 0)
            continue;
        const int32_t candidate = claim(p.part_index);
        if (candidate < 0)
            continue;  // names no candidate: never placed here
        const int32_t size[2] = {p.length, p.width};
        const int tried[1] = {0};
        const int64_t right_limit = p.bottom_x;
        const auto condition = [&](int64_t x, int64_t y) {
            return x + p.length <= right_limit &&
                   source.is_clear_of_later_pieces(k, static_cast<int32_t>(x), static_cast<int32_t>(y), kerf);
        };
        const t_position at = place_on_profiles(profiles, size, tried, 1, length, width, kerf, condition);
        if (!at.found)
            continue;
        t_sheet_piece& piece = pieces[num_pieces++];
        piece = p;
        piece.top_x = at.x;
        piece.top_y = at.y;
        piece.bottom_x = at.x + p.length;
        piece.bottom_y = at.y + p.width;
        claimed[static_cast<size_t>(candidate)] = 1;
        if (placed)
            placed[candidate] = 0;
        last_x = std::max(last_x, piece.bottom_x);
        last_y = std::max(last_y, piece.bottom_y);
        covered_area += static_cast<double>(p.length) * static_cast<double>(p.width);
        update_profiles(profiles, at.x, at.y, p.length, p.width, length, width, kerf);
    }
    profile_steps_x = profiles.x_count;
    profile_steps_y = profiles.y_count;
}

// ---------------------------------------------------------------------------
// Wastes of a decoded individual

void t_sheet_individual_3::complete(int32_t length, int32_t width, int32_t kerf)
{
    kerf = sound_kerf(kerf);
    const int32_t count = (pieces && length > 0 && width > 0) ? std::max(0, num_pieces) : 0;
    length = std::max(0, length);
    width = std::max(0, width);
    const std::vector<int32_t> xs = kerf_lines(pieces, count, true, length, kerf);
    const std::vector<int32_t> ys = kerf_lines(pieces, count, false, width, kerf);
    const size_t columns = xs.size() > 0 ? xs.size() - 1 : 0;
    const size_t rows = ys.size() > 0 ? ys.size() - 1 : 0;

    // A cell lies in a piece's kerf zone exactly when it lies within the
    // rectangle (x1 - kerf, y1 - kerf)-(x2 + kerf, y2 + kerf) clipped to the
    // region, whose sides are grid lines; each piece adds 1 over its cells
    // through a difference table, and the running sums count the covers.
    const size_t stride = rows + 1;
    std::vector<int32_t> cover((columns + 1) * stride, 0);
    const auto line_index = [](const std::vector<int32_t>& lines, int64_t v) {
        return static_cast<size_t>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin());
    };
    for (int32_t i = 0; i < count; ++i) {
        const t_sheet_piece& p = pieces[i];
        const int64_t x1 = std::max<int64_t>(0, static_cast<int64_t>(p.top_x) - kerf);
        const int64_t x2 = std::min<int64_t>(length, static_cast<int64_t>(p.bottom_x) + kerf);
        const int64_t y1 = std::max<int64_t>(0, static_cast<int64_t>(p.top_y) - kerf);
        const int64_t y2 = std::min<int64_t>(width, static_cast<int64_t>(p.bottom_y) + kerf);
        if (x1 >= x2 || y1 >= y2)
            continue;
        const size_t c1 = line_index(xs, x1);
        const size_t c2 = line_index(xs, x2);
        const size_t r1 = line_index(ys, y1);
        const size_t r2 = line_index(ys, y2);
        cover[c1 * stride + r1] += 1;
        cover[c2 * stride + r1] -= 1;
        cover[c1 * stride + r2] -= 1;
        cover[c2 * stride + r2] += 1;
    }
    for (size_t c = 0; c <= columns; ++c)
        for (size_t r = 0; r <= rows; ++r) {
            int32_t v = cover[c * stride + r];
            if (c > 0)
                v += cover[(c - 1) * stride + r];
            if (r > 0)
                v += cover[c * stride + r - 1];
            if (c > 0 && r > 0)
                v -= cover[(c - 1) * stride + r - 1];
            cover[c * stride + r] = v;
        }

    std::vector<t_sheet_waste> list =
        free_cells(xs, ys, [&](size_t c, size_t r) { return cover[c * stride + r] > 0; });
    merge_right_neighbours_indexed(list);
    part_touching_wastes_indexed(list, kerf);

    delete[] wastes;
    wastes = new_array<t_sheet_waste>(static_cast<int64_t>(list.size()));
    num_wastes = wastes ? static_cast<int32_t>(list.size()) : 0;
    for (int32_t i = 0; i < num_wastes; ++i)
        wastes[i] = list[static_cast<size_t>(i)];
    remove_degenerate_wastes();
    evaluate_wastes();
}

void t_sheet_individual_3::complete_by_point_tests(int32_t length, int32_t width, int32_t kerf)
{
    kerf = sound_kerf(kerf);
    const int32_t count = (pieces && length > 0 && width > 0) ? std::max(0, num_pieces) : 0;
    length = std::max(0, length);
    width = std::max(0, width);
    const std::vector<int32_t> xs = kerf_lines(pieces, count, true, length, kerf);
    const std::vector<int32_t> ys = kerf_lines(pieces, count, false, width, kerf);

    // The cell's centre is tested exactly (on doubled coordinates): a cell
    // one unit wide has no integer point inside a piece of side 1 laid
    // without kerf, and the four corners alone would take it for free.
    const auto centre_in_kerf_zone = [&](int64_t x_twice, int64_t y_twice) {
        for (int32_t i = 0; i < count; ++i) {
            const t_sheet_piece& p = pieces[i];
            if (2 * (static_cast<int64_t>(p.top_x) - kerf) < x_twice &&
                x_twice < 2 * (static_cast<int64_t>(p.bottom_x) + kerf) &&
                2 * (static_cast<int64_t>(p.top_y) - kerf) < y_twice &&
                y_twice < 2 * (static_cast<int64_t>(p.bottom_y) + kerf))
                return true;
        }
        return false;
    };
    std::vector<t_sheet_waste> list = free_cells(xs, ys, [&](size_t c, size_t r) {
        const int32_t x1 = xs[c];
        const int32_t x2 = xs[c + 1];
        const int32_t y1 = ys[r];
        const int32_t y2 = ys[r + 1];
        return centre_in_kerf_zone(static_cast<int64_t>(x1) + x2, static_cast<int64_t>(y1) + y2) ||
               point_in_kerf_zone(x1, y1, kerf) || point_in_kerf_zone(x2, y1, kerf) ||
               point_in_kerf_zone(x1, y2, kerf) || point_in_kerf_zone(x2, y2, kerf);
    });
    merge_right_neighbours_plainly(list);
    part_touching_wastes_plainly(list, kerf);

    delete[] wastes;
    wastes = new_array<t_sheet_waste>(static_cast<int64_t>(list.size()));
    num_wastes = wastes ? static_cast<int32_t>(list.size()) : 0;
    for (int32_t i = 0; i < num_wastes; ++i)
        wastes[i] = list[static_cast<size_t>(i)];
    remove_degenerate_wastes();
    evaluate_wastes();
}

bool t_sheet_individual_3::point_in_kerf_zone(int32_t px, int32_t py, int32_t kerf) const
{
    const int32_t count = pieces ? num_pieces : 0;
    for (int32_t i = 0; i < count; ++i) {
        const t_sheet_piece& p = pieces[i];
        if (static_cast<int64_t>(p.top_x) - kerf < px && px < static_cast<int64_t>(p.bottom_x) + kerf &&
            static_cast<int64_t>(p.top_y) - kerf < py && py < static_cast<int64_t>(p.bottom_y) + kerf)
            return true;
    }
    return false;
}

void t_sheet_individual_3::evaluate_wastes()
{
    waste_surface = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    for (int32_t i = 0; wastes && i < num_wastes; ++i) {
        const double a = area_of(wastes[i]);
        add_waste_area(a, waste_surface, area_max1, area_max2, area_max3);
    }
}

void t_sheet_individual_3::remove_degenerate_wastes()
{
    ::remove_degenerate_wastes(wastes, num_wastes);
}

bool t_sheet_individual_3::add_waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!(x1 < x2) || !(y1 < y2))
        return false;
    if (int64_t(x2) - x1 > INT32_MAX || int64_t(y2) - y1 > INT32_MAX)
        return false;  // its width or height would not fit a waste
    const int32_t count = wastes ? std::max(0, num_wastes) : 0;
    if (count == INT32_MAX)
        return false;
    const int64_t room = std::max<int64_t>(int64_t(count) + 1, 4 * static_cast<int64_t>(capacity) + 4);
    t_sheet_waste* grown = new_array<t_sheet_waste>(room);
    if (!grown)
        return false;
    copy_entries(grown, wastes, count);
    grown[count] = t_sheet_waste(x1, y1, x2, y2);
    delete[] wastes;
    wastes = grown;
    num_wastes = count + 1;
    return true;
}

// ---------------------------------------------------------------------------

void t_sheet_individual_3::mutate(const t_sheet_part* candidates, int32_t parent_position,
                                  t_lfsr113_random& random, double rate)
{
    const int32_t n = part_count;
    if (n <= 0 || !order || !orientation || !candidates)
        return;
    const double k = std::trunc(static_cast<double>(n) * rate);
    if (!(k >= 0))
        return;  // negative or not a number
    const int64_t rounds = (k > 1e9 ? int64_t(1000000000) : static_cast<int64_t>(k)) + 1;
    const auto draw = [&]() { return std::min(std::max(random.uniform_int(0, n - 1), 0), n - 1); };
    for (int64_t r = 0; r < rounds; ++r) {
        if (parent_position >= 5) {
            const int32_t a = draw();
            const int32_t b = draw();
            std::swap(order[a], order[b]);
        }
        const int32_t q = draw();
        if (candidates[q].allow_rotation != 0)
            orientation[q] = orientation[q] ? 0 : 1;
    }
}

double t_sheet_individual_3::waste_area() const
{
    return static_cast<double>(L) * static_cast<double>(W) - covered_area;
}

double t_sheet_individual_3::coverage_percent() const
{
    const double area = static_cast<double>(L) * static_cast<double>(W);
    if (area == 0)
        return 0;
    return covered_area * 100.0 / area;
}

bool t_sheet_individual_3::is_better(const t_sheet_individual_3& other) const
{
    const int c = compare_within(waste_area(), other.waste_area(), 0.01);
    if (c != 0)
        return c < 0;
    if (last_y != other.last_y)
        return last_y < other.last_y;
    return profile_steps_x < other.profile_steps_x;
}

namespace {

// The free strip behind the pieces: across the region's length (L - last_x)
// x W, or across its width (W - last_y) x L.
double free_strip_along_length(const t_sheet_individual_3& s)
{
    return (static_cast<double>(s.L) - s.last_x) * static_cast<double>(s.W);
}

double free_strip_along_width(const t_sheet_individual_3& s)
{
    return (static_cast<double>(s.W) - s.last_y) * static_cast<double>(s.L);
}

// Smaller waste area; then the larger free strip (by more than 0.01); then
// fewer x profile steps.
bool strip_result_better(const t_sheet_individual_3& a, double free_a, const t_sheet_individual_3& b, double free_b)
{
    int c = compare_within(a.waste_area(), b.waste_area(), 0.01);
    if (c != 0)
        return c < 0;
    c = compare_within(free_a, free_b, 0.01);
    if (c != 0)
        return c > 0;
    return a.profile_steps_x < b.profile_steps_x;
}

}  // namespace

bool compare_turned_strip_result(const t_sheet_individual_3& turned, const t_sheet_individual_3& other)
{
    return strip_result_better(turned, free_strip_along_length(turned), other, free_strip_along_width(other));
}

bool compare_unturned_strip_result(const t_sheet_individual_3& a, const t_sheet_individual_3& b)
{
    return strip_result_better(a, free_strip_along_width(a), b, free_strip_along_width(b));
}

bool compare_converted_strip_result(const t_sheet_individual_3& a, const t_sheet_individual_3& b)
{
    int c = compare_within(a.waste_surface, b.waste_surface, 0.01);
    if (c != 0)
        return c < 0;
    c = compare_within(a.area_max1, b.area_max1, 0.01);
    if (c != 0)
        return c > 0;
    c = compare_within(a.area_max2, b.area_max2, 0.01);
    if (c != 0)
        return c > 0;
    c = compare_within(a.area_max3, b.area_max3, 0.01);
    if (c != 0)
        return c > 0;
    return a.num_wastes < b.num_wastes;
}

int compare_strip_individuals(const t_sheet_individual_3& a, const t_sheet_individual_3& b)
{
    return compare_keys(key_of(a), key_of(b));
}

void sort_strip_individuals(t_sheet_individual_3* individuals, int32_t lo, int32_t hi)
{
    if (!individuals || hi <= lo)
        return;
    sort_population<t_strip_key>(
        individuals, lo, hi, [](t_strip_key& pivot, const t_sheet_individual_3& s) { pivot = key_of(s); },
        [](const t_sheet_individual_3& s, const t_strip_key& pivot) { return compare_keys(key_of(s), pivot) < 0; },
        [](const t_strip_key& pivot, const t_sheet_individual_3& s) { return compare_keys(key_of(s), pivot) > 0; },
        [](t_sheet_individual_3& a, t_sheet_individual_3& b) { a.swap(b); });
}

void t_sheet_individual_3::write_to(t_sheet_work_layout& layout) const
{
    const int32_t n = std::max(0, part_count);
    const int32_t count = pieces ? std::max(0, num_pieces) : 0;
    layout.make_room(count, 0, 0, n);
    for (int32_t i = 0; i < n; ++i)
        layout.part_repetition[i] = (placed && placed[i] != 255) ? 0 : -1;
    for (int32_t i = 0; i < count; ++i)
        layout.pieces[i] = pieces[i];
    layout.num_pieces = count;
    const int32_t waste_count = wastes ? std::max(0, num_wastes) : 0;
    layout.remake_wastes(waste_count);
    for (int32_t i = 0; layout.wastes && i < waste_count; ++i)
        layout.wastes[i] = wastes[i];
    layout.num_wastes = layout.wastes ? waste_count : 0;
    layout.num_cuts = 0;
    layout.covered_area_by_parts_full = covered_area;
    layout.area_max1 = area_max1;
    layout.area_max2 = area_max2;
    layout.area_max3 = area_max3;
    layout.waste_surface = waste_surface;
    layout.L = L;
    layout.W = W;
    layout.last_x = last_x;
    layout.last_y = last_y;
}
