// The cut passes of the working layout: dropping redundant cuts and putting
// the cuts in guillotine order.

#include "engines/sheet/sheet_work_layout.h"

#include "foundation/point.h"

#include <vector>

namespace {

bool same_end_points(const t_sheet_cut& a, const t_sheet_cut& b)
{
    return a.top_x == b.top_x && a.top_y == b.top_y && a.bottom_x == b.bottom_x && a.bottom_y == b.bottom_y;
}

// Whether cut j lies on the line of cut i and within its extent.
bool lies_on(const t_sheet_cut& j, const t_sheet_cut& i)
{
    if (i.is_horizontal() && j.is_horizontal())
        return j.top_y == i.top_y && int_in_range(j.top_x, i.top_x, i.bottom_x) &&
               int_in_range(j.bottom_x, i.top_x, i.bottom_x);
    if (i.is_vertical() && j.is_vertical())
        return j.top_x == i.top_x && int_in_range(j.top_y, i.top_y, i.bottom_y) &&
               int_in_range(j.bottom_y, i.top_y, i.bottom_y);
    return false;
}

struct t_cut_region {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
};

t_sheet_cut frame_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    t_sheet_cut cut;
    cut.top_x = x1;
    cut.top_y = y1;
    cut.bottom_x = x2;
    cut.bottom_y = y2;
    cut.thickness = 0;
    return cut;
}

// Whether the listed cuts hold a pair that bounds cut k: one cut across k's
// direction ending (with its thickness) where k starts, one standing where k
// ends, both reaching over k's whole extent.
bool bounded_by_listed(const t_sheet_cut& k, const std::vector<t_sheet_cut>& listed, size_t count, bool horizontal)
{
    bool before = false;
    bool after = false;
    for (size_t n = 0; n < count && !(before && after); ++n) {
        const t_sheet_cut& c = listed[n];
        if (horizontal) {
            if (!c.is_vertical() || k.top_y < c.top_y || k.bottom_y > c.bottom_y)
                continue;
            if (int64_t(c.bottom_x) + c.thickness == k.top_x)
                before = true;
            if (c.bottom_x == k.bottom_x)
                after = true;
        } else {
            if (!c.is_horizontal() || k.top_x < c.top_x || k.bottom_x > c.bottom_x)
                continue;
            if (int64_t(c.bottom_y) + c.thickness == k.top_y)
                before = true;
            if (c.bottom_y == k.bottom_y)
                after = true;
        }
    }
    return before && after;
}

}  // namespace

void t_sheet_work_layout::remove_redundant_cuts()
{
    if (!cuts || num_cuts < 2)
        return;
    std::vector<unsigned char> marked(size_t(num_cuts), 0);
    for (int32_t i = 0; i < num_cuts; ++i) {
        for (int32_t j = 0; j < num_cuts; ++j) {
            if (j == i || marked[size_t(j)] || !lies_on(cuts[j], cuts[i]))
                continue;
            // Of identical cuts only an unmarked one removes the other, so
            // that the first in the list stays.
            if (same_end_points(cuts[j], cuts[i]) && marked[size_t(i)])
                continue;
            marked[size_t(j)] = 1;
        }
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < num_cuts; ++i) {
        if (marked[size_t(i)])
            continue;
        if (kept != i)
            cuts[kept] = cuts[i];
        ++kept;
    }
    num_cuts = kept;
}

bool t_sheet_work_layout::order_cuts_by_regions(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!cuts || num_cuts <= 0)
        return false;
    const size_t n = size_t(num_cuts);
    std::vector<t_sheet_cut> ordered;
    ordered.reserve(n + 1);
    std::vector<unsigned char> taken(n, 0);

    // Regions still to visit; the region on top is worked on. Cutting a region
    // pushes the part before the cut, which is finished before the rest of
    // the region continues.
    std::vector<t_cut_region> regions;
    regions.push_back({x1, y1, x2, y2});
    while (!regions.empty() && ordered.size() < n) {
        const t_cut_region r = regions.back();

        int32_t h = -1;
        for (int32_t k = 0; k < num_cuts; ++k) {
            const t_sheet_cut& c = cuts[k];
            if (taken[size_t(k)] || !c.is_horizontal() || c.top_x != r.x1 || c.bottom_x != r.x2 ||
                !int_in_range(c.top_y, r.y1, r.y2))
                continue;
            if (h < 0 || c.top_y < cuts[h].top_y)
                h = k;
        }
        bool take_horizontal = false;
        if (h >= 0) {
            take_horizontal = true;
            for (int32_t k = 0; k < num_cuts; ++k) {
                const t_sheet_cut& c = cuts[k];
                if (!taken[size_t(k)] && c.is_vertical() && c.top_y == r.y1 && c.bottom_y == r.y2 &&
                    int_in_range(c.top_x, r.x1, r.x2) && c.top_x == cuts[h].bottom_x) {
                    take_horizontal = false;
                    break;
                }
            }
        }

        int32_t chosen = h;
        if (!take_horizontal) {
            chosen = -1;
            for (int32_t k = 0; k < num_cuts; ++k) {
                const t_sheet_cut& c = cuts[k];
                if (taken[size_t(k)] || !c.is_vertical() || c.top_y != r.y1 || c.bottom_y != r.y2 ||
                    !int_in_range(c.top_x, r.x1, r.x2))
                    continue;
                if (chosen < 0 || c.top_x < cuts[chosen].top_x)
                    chosen = k;
            }
            if (chosen < 0) {
                regions.pop_back();
                continue;
            }
        }

        const t_sheet_cut& c = cuts[chosen];
        ordered.push_back(c);
        taken[size_t(chosen)] = 1;
        if (take_horizontal) {
            regions.back().y1 = c.top_y + c.thickness;
            regions.push_back({r.x1, r.y1, r.x2, c.top_y});
        } else {
            regions.back().x1 = c.top_x + c.thickness;
            regions.push_back({r.x1, r.y1, c.top_x, r.y2});
        }
    }

    if (ordered.size() != n)
        return false;
    for (size_t k = 0; k < n; ++k)
        cuts[k] = ordered[k];
    return true;
}

void t_sheet_work_layout::order_cuts_from_frame(int32_t length, int32_t width, int32_t first_direction)
{
    if (!cuts || num_cuts <= 0)
        return;
    const size_t n = size_t(num_cuts);
    std::vector<t_sheet_cut> listed;
    listed.reserve(n + 4);
    listed.push_back(frame_line(0, 0, length, 0));
    listed.push_back(frame_line(0, width, length, width));
    listed.push_back(frame_line(0, 0, 0, width));
    listed.push_back(frame_line(length, 0, length, width));
    std::vector<unsigned char> taken(n, 0);

    // Only 0 and 1 are meaningful; any other value chooses by its parity.
    bool horizontal = first_direction % 2 == 0;
    size_t placed = 0;
    int idle_phases = 0;
    while (placed < n && idle_phases < 2) {
        size_t appended = 0;
        for (size_t k = 0; k < n; ++k) {
            const t_sheet_cut& c = cuts[k];
            if (taken[k] || (horizontal ? !c.is_horizontal() : !c.is_vertical()))
                continue;
            if (!bounded_by_listed(c, listed, listed.size(), horizontal))
                continue;
            listed.push_back(c);
            taken[k] = 1;
            ++appended;
        }
        placed += appended;
        idle_phases = appended ? 0 : idle_phases + 1;
        horizontal = !horizontal;
    }
    // Cuts that no pair bounds keep their old order behind the others.
    for (size_t k = 0; k < n; ++k)
        if (!taken[k])
            listed.push_back(cuts[k]);
    for (size_t k = 0; k < n; ++k)
        cuts[k] = listed[k + 4];
}
