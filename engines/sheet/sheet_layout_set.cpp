/*
 * Holds one run's result as a list of owned layouts, plus totals summed over them and two maps
 * that link parts to stock sheets and stock sheets to list positions. reset() prepares an empty
 * set sized by num_parts and num_stocks. compute_totals() fills the per-layout and set figures.
 * append_set() merges a second run's result by moving its nodes and shifting its positions.
 * is_better_than() ranks two finished sets, and write_statistics_file() dumps one. The private
 * capacities record the sizes the maps were last allocated with, and every map loop stays within
 * them.
 */
#include "engines/sheet/sheet_layout_set.h"

#include "foundation/atomic_save.h"
#include "foundation/tolerance.h"

#include <algorithm>
#include <cstdio>

t_sheet_layout_set::t_sheet_layout_set()
    : layouts(), waste(0.0), surfmax1(0.0), surfmax2(0.0), surfmax3(0.0), num_wastes(0), num_pieces(0), num_cuts(0),
      repository_index_where_a_demand_piece_is_placed(nullptr), sheet_index_of_a_repository_piece(nullptr),
      num_stocks(0), num_parts(0), covered_area(0.0), covered_area_percent(0.0), sheet_area(0.0),
      waste_plus_cuts_coverage(0.0), last_sheet_last_x(0), last_sheet_last_y(0), last_sheet_Length(0),
      last_sheet_Width(0), parts_capacity(0), stocks_capacity(0)
{
}

t_sheet_layout_set::~t_sheet_layout_set()
{
    clear();
}

void t_sheet_layout_set::delete_layouts()
{
    // Each list item is a t_sheet_layout owned by the set, so it is deleted before the list drops
    // its nodes.
    for (t_list_node* node = layouts.head; node; node = node->next)
        delete static_cast<t_sheet_layout*>(node->item);
    layouts.clear();
}

void t_sheet_layout_set::zero_figures()
{
    waste = 0.0;
    surfmax1 = surfmax2 = surfmax3 = 0.0;
    num_wastes = num_pieces = num_cuts = 0;
    covered_area = 0.0;
    covered_area_percent = 0.0;
    sheet_area = 0.0;
    waste_plus_cuts_coverage = 0.0;
    last_sheet_last_x = last_sheet_last_y = 0;
    last_sheet_Length = last_sheet_Width = 0;
}

void t_sheet_layout_set::reset()
{
    delete_layouts();
    // The maps follow num_parts and num_stocks; a map made for other counts
    // is made again rather than written past its end.
    int32_t parts = std::max<int32_t>(num_parts, 0);
    // A map is reused only when its size already matches. Otherwise it is freed and allocated
    // again, and a count of 0 leaves it null with capacity 0.
    if (!repository_index_where_a_demand_piece_is_placed || parts_capacity != parts) {
        delete[] repository_index_where_a_demand_piece_is_placed;
        repository_index_where_a_demand_piece_is_placed = parts > 0 ? new int32_t[parts] : nullptr;
        parts_capacity = parts;
    }
    int32_t stocks = std::max<int32_t>(num_stocks, 0);
    if (!sheet_index_of_a_repository_piece || stocks_capacity != stocks) {
        delete[] sheet_index_of_a_repository_piece;
        sheet_index_of_a_repository_piece = stocks > 0 ? new int32_t[stocks] : nullptr;
        stocks_capacity = stocks;
    }
    // The value -1 means "not placed" in both maps, and the loops use the capacities so they never
    // run past what was allocated.
    for (int32_t i = 0; i < parts_capacity; ++i)
        repository_index_where_a_demand_piece_is_placed[i] = -1;
    for (int32_t i = 0; i < stocks_capacity; ++i)
        sheet_index_of_a_repository_piece[i] = -1;
    // The layouts are gone, so every total is zeroed to match the empty list.
    zero_figures();
}

void t_sheet_layout_set::clear()
{
    delete_layouts();
    delete[] repository_index_where_a_demand_piece_is_placed;
    delete[] sheet_index_of_a_repository_piece;
    repository_index_where_a_demand_piece_is_placed = nullptr;
    sheet_index_of_a_repository_piece = nullptr;
    parts_capacity = 0;
    stocks_capacity = 0;
    zero_figures();
}

// A null source or a nonpositive count gives null, and assign() turns that into a capacity of 0.
static int32_t* copy_map(const int32_t* source, int32_t count)
{
    if (!source || count <= 0)
        return nullptr;
    int32_t* copy = new int32_t[count];
    std::copy(source, source + count, copy);
    return copy;
}

void t_sheet_layout_set::assign(const t_sheet_layout_set& o)
{
    if (this == &o)
        return;
    // The current content is released before anything is copied. Null items in the other list are
    // skipped, so this list can end up shorter than the other's.
    clear();
    for (t_list_node* node = o.layouts.head; node; node = node->next) {
        const t_sheet_layout* source = static_cast<const t_sheet_layout*>(node->item);
        if (!source)
            continue;
        t_sheet_layout* copy = new t_sheet_layout;
        copy->assign(*source);
        layouts.push_back(copy);
    }
    num_wastes = o.num_wastes;
    num_pieces = o.num_pieces;
    num_cuts = o.num_cuts;
    num_stocks = o.num_stocks;
    num_parts = o.num_parts;
    // Each map is copied with the other's allocated capacity rather than its num_parts or
    // num_stocks, so the copy has the same readable range.
    repository_index_where_a_demand_piece_is_placed =
        copy_map(o.repository_index_where_a_demand_piece_is_placed, o.parts_capacity);
    parts_capacity = repository_index_where_a_demand_piece_is_placed ? o.parts_capacity : 0;
    sheet_index_of_a_repository_piece = copy_map(o.sheet_index_of_a_repository_piece, o.stocks_capacity);
    stocks_capacity = sheet_index_of_a_repository_piece ? o.stocks_capacity : 0;
    surfmax1 = o.surfmax1;
    surfmax2 = o.surfmax2;
    surfmax3 = o.surfmax3;
    waste = o.waste;
    covered_area = o.covered_area;
    covered_area_percent = o.covered_area_percent;
    sheet_area = o.sheet_area;
    waste_plus_cuts_coverage = o.waste_plus_cuts_coverage;
    last_sheet_last_x = o.last_sheet_last_x;
    last_sheet_last_y = o.last_sheet_last_y;
    last_sheet_Length = o.last_sheet_Length;
    last_sheet_Width = o.last_sheet_Width;
}

t_sheet_layout* t_sheet_layout_set::layout_at(int32_t i) const
{
    // An index outside [0, count) gives null. Otherwise the list is walked from the head, so
    // reaching layout i costs i steps.
    if (i < 0 || i >= layouts.count)
        return nullptr;
    t_list_node* node = layouts.head;
    for (int32_t k = 0; node && k < i; ++k)
        node = node->next;
    return node ? static_cast<t_sheet_layout*>(node->item) : nullptr;
}

void t_sheet_layout_set::add_layout(t_sheet_layout* layout)
{
    layouts.push_back(layout);
}

void t_sheet_layout_set::compute_totals(int32_t minimal_useful_size)
{
    waste = 0.0;
    num_wastes = num_pieces = num_cuts = 0;
    covered_area = 0.0;
    covered_area_percent = 0.0;
    sheet_area = 0.0;
    waste_plus_cuts_coverage = 0.0;

    // A waste is counted as garbage when either of its sides is below m.
    const int32_t m = minimal_useful_size;
    t_sheet_layout* last = nullptr;
    for (t_list_node* node = layouts.head; node; node = node->next) {
        t_sheet_layout* layout = static_cast<t_sheet_layout*>(node->item);
        if (!layout)
            continue;
        last = layout;
        num_wastes += layout->num_wastes;
        num_pieces += layout->num_pieces;
        num_cuts += layout->num_cuts;
        covered_area += layout->covered_area_by_parts_full;
        // The sheet area uses doubles, so L times W cannot overflow 32 bits. For example, 3000 x
        // 2000 gives 6e6.
        double area = static_cast<double>(layout->L) * static_cast<double>(layout->W);
        sheet_area += area;
        // The sheet area minus the pieces' full covered area adds to waste_plus_cuts_coverage. For
        // example, 6e6 - 4.5e6 adds 1.5e6.
        waste_plus_cuts_coverage += area - layout->covered_area_by_parts_full;
        if (layout->area_max1 > surfmax1)
            surfmax1 = layout->area_max1;

        double surface = 0.0;
        double garbage = 0.0;
        // For example, with m = 100, a 50 x 300 waste adds 15000 to surface and also 15000 to
        // garbage, while a 200 x 300 waste adds only to surface.
        for (int32_t i = 0; layout->wastes && i < layout->num_wastes; ++i) {
            const t_sheet_waste& w = layout->wastes[i];
            double a = static_cast<double>(w.width) * static_cast<double>(w.height);
            surface += a;
            if (w.height < m || w.width < m)
                garbage += a;
        }
        double length = 0.0;
        double cut_area = 0.0;
        // Each cut adds its length times its thickness to cut_area. For example, a cut of length
        // 2000 and thickness 4 adds 8000.
        for (int32_t i = 0; layout->cuts && i < layout->num_cuts; ++i) {
            double l = static_cast<double>(layout->cuts[i].cut_length());
            length += l;
            cut_area += l * static_cast<double>(layout->cuts[i].thickness);
        }
        // Each layout's own figures are written back here, so the per-layout getters read the
        // results of the last compute_totals.
        layout->waste_surface = surface;
        layout->garbage_waste = garbage;
        layout->cut_length = length;
        layout->cut_waste = cut_area;
        waste += surface;
    }
    // An empty set, or one with no sheet area, leaves the percentage at 0 instead of dividing by
    // zero.
    if (sheet_area > 0.0)
        covered_area_percent = covered_area / sheet_area * 100.0;
    // The last-sheet figures come from the last non-null layout in list order.
    if (last) {
        last_sheet_last_x = last->last_x;
        last_sheet_last_y = last->last_y;
        last_sheet_Length = last->L;
        last_sheet_Width = last->W;
    }
}

void t_sheet_layout_set::append_set(t_sheet_layout_set& other)
{
    if (this == &other)
        return;
    // n is this list's length before the join, and it becomes the offset for the other set's
    // layout positions.
    const int32_t n = layouts.count;
    layouts.append_list(other.layouts);
    // The nodes now belong to this list alone.
    other.layouts.head = nullptr;
    other.layouts.tail = nullptr;
    other.layouts.count = 0;

    waste += other.waste;
    num_wastes += other.num_wastes;
    num_cuts += other.num_cuts;
    num_pieces += other.num_pieces;

    // Positions in the other map count from the start of its own list, so they are shifted by n.
    // For example, with 3 layouts here, the other's position 1 becomes 4. Entries already set here
    // are kept.
    if (sheet_index_of_a_repository_piece && other.sheet_index_of_a_repository_piece) {
        int32_t stocks = std::min(stocks_capacity, other.stocks_capacity);
        for (int32_t i = 0; i < stocks; ++i)
            if (sheet_index_of_a_repository_piece[i] == -1 && other.sheet_index_of_a_repository_piece[i] != -1)
                sheet_index_of_a_repository_piece[i] = n + other.sheet_index_of_a_repository_piece[i];
    }
    // This map holds stock indices, not positions, so it is merged without an offset. Only parts
    // not yet placed here take the other set's value.
    if (repository_index_where_a_demand_piece_is_placed && other.repository_index_where_a_demand_piece_is_placed) {
        int32_t parts = std::min(parts_capacity, other.parts_capacity);
        for (int32_t i = 0; i < parts; ++i)
            if (repository_index_where_a_demand_piece_is_placed[i] == -1 &&
                other.repository_index_where_a_demand_piece_is_placed[i] != -1)
                repository_index_where_a_demand_piece_is_placed[i] =
                    other.repository_index_where_a_demand_piece_is_placed[i];
    }
    // The largest wastes of the joined set are the larger of both sets'.
    surfmax1 = std::max(surfmax1, other.surfmax1);
    surfmax2 = std::max(surfmax2, other.surfmax2);
    surfmax3 = std::max(surfmax3, other.surfmax3);

    covered_area += other.covered_area;
    sheet_area += other.sheet_area;
    waste_plus_cuts_coverage += other.waste_plus_cuts_coverage;
    // The percentage is recomputed from the summed areas, not averaged from the two percentages.
    if (sheet_area > 0.0)
        covered_area_percent = covered_area / sheet_area * 100.0;
    // The other set's layouts now end the list, so its last-sheet figures describe the joined set.
    last_sheet_last_x = other.last_sheet_last_x;
    last_sheet_last_y = other.last_sheet_last_y;
    last_sheet_Length = other.last_sheet_Length;
    last_sheet_Width = other.last_sheet_Width;
}

bool t_sheet_layout_set::is_better_than(const t_sheet_layout_set& a, const t_sheet_layout_set& b, uint8_t engine_0,
                                        uint8_t engine_1, uint8_t waste_type, uint8_t first_direction)
{
    // A set with pieces always beats one without. Two empty sets give false.
    if (b.num_pieces == 0)
        return a.num_pieces > 0;
    if (a.num_pieces == 0)
        return false;

    // The tests run in order: covered area, then uncovered area, then (for waste_type 1) the
    // extent of the last sheet, then the three largest wastes, then the waste count. A nonzero
    // compare_within result ends the ranking, and a positive one favours a.
    int c = compare_within(a.covered_area, b.covered_area, 0.0001);
    if (c != 0)
        return c > 0;

    const double ua = a.waste_plus_cuts_coverage;
    const double ub = b.waste_plus_cuts_coverage;
    // The two tolerances differ. For example, with ua = 100.0 and ub = 100.005, a wins. With ua =
    // 100.005 and ub = 100.0, the 0.005 gap is below 0.01, so the ranking goes on to the next
    // test.
    if (ub - ua > 0.001)
        return true;
    if (ua - ub > 0.01)
        return false;

    // A smaller used extent on the last sheet wins. With engine_0 and engine_1 both 0,
    // first_direction chooses between x and y. Otherwise, a's last-sheet shape chooses, with x for
    // a longer-than-wide sheet and y for a wider-than-long one.
    if (waste_type == 1) {
        int32_t ea;
        int32_t eb;
        if (engine_0 == 0 && engine_1 == 0) {
            ea = first_direction != 0 ? a.last_sheet_last_x : a.last_sheet_last_y;
            eb = first_direction != 0 ? b.last_sheet_last_x : b.last_sheet_last_y;
        } else if (a.last_sheet_Length > a.last_sheet_Width) {
            ea = a.last_sheet_last_x;
            eb = b.last_sheet_last_x;
        } else if (a.last_sheet_Length < a.last_sheet_Width) {
            ea = a.last_sheet_last_y;
            eb = b.last_sheet_last_y;
        } else {
            // On a square last sheet the result is decided here by the smaller of x and y. An
            // equal result gives false and never reaches the tests below.
            return std::min(a.last_sheet_last_x, a.last_sheet_last_y) <
                   std::min(b.last_sheet_last_x, b.last_sheet_last_y);
        }
        if (ea < eb)
            return true;
        if (ea > eb)
            return false;
    }

    // Larger largest wastes win, compared with a 0.01 tolerance.
    c = compare_within(a.surfmax1, b.surfmax1, 0.01);
    if (c != 0)
        return c > 0;
    c = compare_within(a.surfmax2, b.surfmax2, 0.01);
    if (c != 0)
        return c > 0;
    c = compare_within(a.surfmax3, b.surfmax3, 0.01);
    if (c != 0)
        return c > 0;
    // When everything else ties, fewer wastes win, and equal counts give false.
    return a.num_wastes < b.num_wastes;
}

bool t_sheet_layout_set::write_statistics_file(const char* path) const
{
    if (!path)
        return false;
    // The lambda's result is the stream error state after all the writes, and it is passed to
    // atomic_save.
    return atomic_save(path, [this](FILE* file) {
        int32_t position = 0;
        for (t_list_node* node = layouts.head; node; node = node->next, ++position) {
            std::fprintf(file, "SHEET %d --------------\n", position);
            const t_sheet_layout* layout = static_cast<const t_sheet_layout*>(node->item);
            if (layout)
                layout->print(file);
        }
        std::fprintf(file, "waste = %lf\n", waste);
        std::fprintf(file, "num_wastes = %d\n", num_wastes);
        std::fprintf(file, "num_cuts = %d\n", num_cuts);
        std::fprintf(file, "num_pieces = %d\n", num_pieces);
        std::fprintf(file, "num_parts = %d\n", num_parts);
        std::fprintf(file, "num_stocks = %d\n", num_stocks);
        std::fprintf(file, "repository_index_where_a_demand_piece_is_placed = \n");
        // Each map dump is limited to the smaller of its count and its capacity, so it never reads
        // past the allocation.
        int32_t parts = std::min(num_parts, parts_capacity);
        for (int32_t i = 0; repository_index_where_a_demand_piece_is_placed && i < parts; ++i)
            std::fprintf(file, "(%d, %d),", i, repository_index_where_a_demand_piece_is_placed[i]);
        std::fprintf(file, "\n");
        std::fprintf(file, "sheet_index_of_a_repository_piece = \n");
        int32_t stocks = std::min(num_stocks, stocks_capacity);
        for (int32_t i = 0; sheet_index_of_a_repository_piece && i < stocks; ++i)
            std::fprintf(file, "(%d, %d),", i, sheet_index_of_a_repository_piece[i]);
        std::fprintf(file, "\n");
        std::fprintf(file, "surfmax1 = %lf\n", surfmax1);
        std::fprintf(file, "surfmax2 = %lf\n", surfmax2);
        std::fprintf(file, "surfmax3 = %lf\n", surfmax3);
        std::fprintf(file, "covered_area = %lf\n", covered_area);
        std::fprintf(file, "waste_plus_cuts_coverage = %lf\n", waste_plus_cuts_coverage);
        std::fprintf(file, "last_sheet_last_x = %d\n", last_sheet_last_x);
        std::fprintf(file, "last_sheet_last_y = %d\n", last_sheet_last_y);
        std::fprintf(file, "last_sheet_Length = %d\n", last_sheet_Length);
        std::fprintf(file, "last_sheet_Width = %d\n", last_sheet_Width);
        return std::ferror(file) == 0;
    });
}
