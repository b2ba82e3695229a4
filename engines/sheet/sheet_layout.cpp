/*
 * Implements the result layout's array handling, its second cut list, its text dump and the order
 * used to decide whether a new layout replaces the kept one. The layout owns second_cuts; the
 * waste and cut arrays grow by one copied entry per call. make_second_cuts rebuilds its list from
 * the current cuts on each call, so it belongs after the cuts are final. Both public comparisons
 * share compare_layouts and differ only in whether the covered area or the covered percent is
 * compared first.
 */
#include "engines/sheet/sheet_layout.h"

#include "foundation/tolerance.h"

#include <algorithm>
#include <vector>

t_sheet_layout::t_sheet_layout()
    : t_sheet_layout_base(), last_x(0), last_y(0), covered_area_by_parts_full(0.0), covered_area_percent(0.0),
      area_max1(0.0), area_max2(0.0), area_max3(0.0), cut_waste(0.0), garbage_waste(0.0), waste_surface(0.0),
      cut_length(0.0), index_repository(-1), second_cuts(nullptr), num_second_cuts(0)
{
}

t_sheet_layout::~t_sheet_layout()
{
    covered_area_by_parts_full = 0.0;
    covered_area_percent = 0.0;
    area_max1 = area_max2 = area_max3 = 0.0;
    cut_waste = garbage_waste = waste_surface = 0.0;
    delete[] second_cuts;
    second_cuts = nullptr;
    num_second_cuts = 0;
    clear();
}

void t_sheet_layout::grow_wastes()
{
    // A null array counts as empty and a negative count as 0; with num_wastes 3 the new array has
    // 4 entries and the first 3 are copied.
    int32_t keep = wastes ? std::max<int32_t>(num_wastes, 0) : 0;
    t_sheet_waste* grown = new t_sheet_waste[keep + 1];
    for (int32_t i = 0; i < keep; ++i)
        grown[i] = wastes[i];
    delete[] wastes;
    wastes = grown;
}

void t_sheet_layout::grow_cuts()
{
    int32_t keep = cuts ? std::max<int32_t>(num_cuts, 0) : 0;
    t_sheet_cut* grown = new t_sheet_cut[keep + 1];
    for (int32_t i = 0; i < keep; ++i)
        grown[i] = cuts[i];
    delete[] cuts;
    cuts = grown;
}

void t_sheet_layout::assign(const t_sheet_layout& o)
{
    if (this == &o)
        return;
    // The copy of o's second cuts is made before anything of this layout changes, so an exception
    // from new leaves it untouched.
    t_sheet_cut* new_second = nullptr;
    int32_t new_count = 0;
    if (o.second_cuts && o.num_second_cuts > 0) {
        new_second = new t_sheet_cut[o.num_second_cuts];
        for (int32_t i = 0; i < o.num_second_cuts; ++i)
            new_second[i] = o.second_cuts[i];
        new_count = o.num_second_cuts;
    }
    t_sheet_layout_base::assign(o);
    delete[] second_cuts;
    second_cuts = new_second;
    num_second_cuts = new_count;
    last_x = o.last_x;
    last_y = o.last_y;
    covered_area_by_parts_full = o.covered_area_by_parts_full;
    covered_area_percent = o.covered_area_percent;
    area_max1 = o.area_max1;
    area_max2 = o.area_max2;
    area_max3 = o.area_max3;
    cut_waste = o.cut_waste;
    garbage_waste = o.garbage_waste;
    waste_surface = o.waste_surface;
    cut_length = o.cut_length;
    index_repository = o.index_repository;
}

namespace {
// Sort key of one cut: its level, its position (bottom_y for a horizontal cut, bottom_x otherwise)
// and its index in cuts.
struct t_second_cut_key {
    int32_t level;
    int32_t position;
    int32_t index;
};
}

void t_sheet_layout::make_second_cuts()
{
    const int32_t n = cuts ? num_cuts : 0;
    delete[] second_cuts;
    second_cuts = nullptr;
    num_second_cuts = 0;
    // A layout without cuts keeps no stale list from an earlier call.
    if (n <= 0)
        return;

    // second_cuts starts as a plain copy of cuts; the loop below only rewrites coordinates.
    second_cuts = new t_sheet_cut[n];
    std::vector<t_second_cut_key> keys(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        keys[i].level = cuts[i].level;
        keys[i].position = cuts[i].is_horizontal() ? cuts[i].bottom_y : cuts[i].bottom_x;
        keys[i].index = i;
        second_cuts[i] = cuts[i];
    }
    num_second_cuts = n;

    // For each later cut k the scan stops at the first cut with a lower level than j. A
    // same-parity cut lying further along has j's position and coordinates subtracted. For
    // example, two level 1 horizontal cuts with bottom_y 100 and 250 give the second one bottom_y
    // 150.
    for (int32_t j = 0; j + 1 < n; ++j) {
        for (int32_t k = j + 1; k < n; ++k) {
            if (keys[k].level < keys[j].level)
                break;
            bool same_parity = ((keys[k].level ^ keys[j].level) & 1) == 0;
            // The difference is taken in 64 bits so positions near the int32_t limits cannot
            // overflow the test.
            if (same_parity && static_cast<int64_t>(keys[k].position) - keys[j].position > 0) {
                keys[k].position -= keys[j].position;
                if (cuts[j].is_horizontal()) {
                    second_cuts[k].top_y -= second_cuts[j].top_y;
                    second_cuts[k].bottom_y -= second_cuts[j].bottom_y;
                } else {
                    second_cuts[k].top_x -= second_cuts[j].top_x;
                    second_cuts[k].bottom_x -= second_cuts[j].bottom_x;
                }
            }
        }
    }
}

void t_sheet_layout::print(FILE* file) const
{
    // A null file prints nothing, not even the base part.
    if (!file)
        return;
    t_sheet_layout_base::print(file);
    std::fprintf(file, "last_x = %d\n", last_x);
    std::fprintf(file, "last_y = %d\n", last_y);
    std::fprintf(file, "covered_area_by_parts_full  = %lf\n", covered_area_by_parts_full);
    std::fprintf(file, "covered_area_percent  = %lf\n", covered_area_percent);
    std::fprintf(file, "area_max1 = %lf\n", area_max1);
    std::fprintf(file, "area_max2 = %lf\n", area_max2);
    std::fprintf(file, "area_max3 = %lf\n", area_max3);
    std::fprintf(file, "cut_waste = %lf\n", cut_waste);
    std::fprintf(file, "garbage_waste = %lf\n", garbage_waste);
    std::fprintf(file, "waste_surface = %lf\n", waste_surface);
    std::fprintf(file, "cut_length = %lf\n", cut_length);
    std::fprintf(file, "index_repository = %d\n", index_repository);
}

namespace {

// The used extent that decides between two layouts when the waste type is 1.
int32_t layout_extent(const t_sheet_layout& layout, const t_sheet_layout& decider, uint8_t engine_0,
                      uint8_t engine_1, uint8_t first_direction)
{
    // With both engine flags 0 the first direction chooses the axis; otherwise the decider's
    // longer side does, and a square sheet takes the smaller extent.
    if (engine_0 == 0 && engine_1 == 0)
        return first_direction != 0 ? layout.last_x : layout.last_y;
    if (decider.L > decider.W)
        return layout.last_x;
    if (decider.L < decider.W)
        return layout.last_y;
    return std::min(layout.last_x, layout.last_y);
}

int compare_layouts(const t_sheet_layout& a, const t_sheet_layout& b, uint8_t engine_0, uint8_t engine_1,
                    uint8_t waste_type, uint8_t first_direction, bool by_area)
{
    // A layout without pieces always loses; when both are empty a still gives 1, so the kept
    // layout stays.
    if (a.num_pieces == 0)
        return 1;
    if (b.num_pieces == 0)
        return -1;
    // Having more pieces wins outright only when a has placed all its parts.
    if (a.num_pieces > b.num_pieces && a.num_pieces == a.part_count)
        return -1;
    // Higher coverage wins; values within 0.01 count as equal and the next rule decides.
    int c = by_area ? compare_within(a.covered_area_by_parts_full, b.covered_area_by_parts_full, 0.01)
                    : compare_within(a.covered_area_percent, b.covered_area_percent, 0.01);
    if (c != 0)
        return c > 0 ? -1 : 1;
    if (waste_type == 1) {
        // a is the decider for both extents, so both are measured along the same axis; the smaller
        // extent wins.
        int32_t ea = layout_extent(a, a, engine_0, engine_1, first_direction);
        int32_t eb = layout_extent(b, a, engine_0, engine_1, first_direction);
        if (ea < eb)
            return -1;
        if (ea > eb)
            return 1;
    }
    // When the sheet sizes differ, the remaining figures are not compared and b is kept.
    if (by_area && (a.L != b.L || a.W != b.W))
        return 1;
    c = compare_within(a.area_max1, b.area_max1, 0.01);
    if (c != 0)
        return c > 0 ? -1 : 1;
    c = compare_within(a.area_max2, b.area_max2, 0.01);
    if (c != 0)
        return c > 0 ? -1 : 1;
    // After the two largest wastes, fewer wastes wins; 0 means a full tie.
    if (a.num_wastes < b.num_wastes)
        return -1;
    if (a.num_wastes > b.num_wastes)
        return 1;
    return 0;
}

}  // namespace

int compare_sheet_layouts(const t_sheet_layout& a, const t_sheet_layout& b, uint8_t engine_0, uint8_t engine_1,
                          uint8_t waste_type, uint8_t first_direction_multi_stages)
{
    return compare_layouts(a, b, engine_0, engine_1, waste_type, first_direction_multi_stages, false);
}

int compare_sheet_layouts_by_area(const t_sheet_layout& a, const t_sheet_layout& b, uint8_t engine_0,
                                  uint8_t engine_1, uint8_t waste_type, uint8_t first_direction_multi_stages)
{
    return compare_layouts(a, b, engine_0, engine_1, waste_type, first_direction_multi_stages, true);
}
