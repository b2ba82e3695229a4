/*
 * Holds one integer sheet layout of pieces, wastes and cuts together with the cutting parameters:
 * the set_ members fill it, the get_ members read it back, and finish_edit tidies it and reports
 * the change. A load runs set_sheet first, since the count and piece setters copy the sheet's
 * length and width into the layout. Next come the set_number_of_ calls, which create the layout on
 * first use and replace its arrays, and then one set_piece, set_waste or set_cut per slot.
 * finish_edit drops every cut that no piece needs and merges the wastes beside each dropped cut.
 * cut_marks is shared state during that pass: it flags the cuts already dropped so that the
 * relation checks skip them.
 */
#include "editing/layout_editor_engine.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <new>
#include <vector>

#include "foundation/point.h"

// The engine the rest of the program edits through; it stays null until something assigns it.
t_layout_editor_engine* g_layout_editor = nullptr;

namespace {

const char k_layout_editor_version[] = "2021.03.01.0";

} // namespace

// enabled and notify start at 1, so the parameter setters take effect and finish_edit calls both
// callbacks; there is no layout until a set_number_of_ call.
t_layout_editor_engine::t_layout_editor_engine()
    : enabled(1),
      busy(0),
      layout(nullptr),
      notify(1),
      cut_marks(nullptr),
      on_change(),
      cut_length_limited(0),
      parameters(),
      sheet(),
      insert_mode(0),
      on_change_first()
{
    std::memset(version, 0, sizeof(version));
    // The copy includes the string's terminating zero, so version reads as a terminated string.
    std::memcpy(version, k_layout_editor_version, sizeof(k_layout_editor_version));
    // A maximal cut length of 0 is the unlimited default, and two stages is the same value
    // set_number_of_stages falls back to.
    parameters.maximal_cut_length = 0;
    parameters.number_of_stages = 2;
    sheet.length = 0;
    sheet.width = 0;
    sheet.trim = t_sheet_trim(0);
}

// The engine owns both the layout and the cut_marks array.
t_layout_editor_engine::~t_layout_editor_engine()
{
    delete layout;
    delete[] cut_marks;
}

// ---------------------------------------------------------------------------
// Loading

void t_layout_editor_engine::set_sheet(int32_t length, int32_t width, int32_t trim_top, int32_t trim_left,
                                       int32_t trim_bottom, int32_t trim_right)
{
    // The trims are stored unchecked; set_number_of_wastes, set_number_of_cuts and set_piece copy
    // length and width into the layout, so this must come before them.
    sheet.length = length;
    sheet.width = width;
    sheet.trim.top_thick = trim_top;
    sheet.trim.left_thick = trim_left;
    sheet.trim.bottom_thick = trim_bottom;
    sheet.trim.right_thick = trim_right;
}

namespace {

// Replaces an array by n default records; a failed allocation leaves it empty.
template <typename T> void replace_array(T*& array, int32_t& count, int32_t n)
{
    // The old records are freed even when n is 0 or the allocation fails, and count follows the
    // array: for n = 0 both end as null and 0, so loops bounded by count never touch a null array.
    delete[] array;
    array = nullptr;
    count = 0;
    if (n <= 0)
        return;
    array = new (std::nothrow) T[static_cast<size_t>(n)];
    if (array)
        count = n;
}

// Whether the band of a cut at position with the given thickness shares
// more than an end point with the span lo..hi of the cut it meets. (A short
// span holds the band without holding the position plus or minus the
// thickness.)
bool band_meets_span(int32_t position, int32_t thickness, int32_t lo, int32_t hi)
{
    // The band's end is clamped to INT32_MAX so that position plus thickness cannot overflow;
    // position 100 with thickness 4 gives the band 100..104, which meets the span 90..110.
    return int_ranges_overlap(position, int32_t(std::min<int64_t>(int64_t(position) + thickness, INT32_MAX)), lo, hi);
}

// Whether hi - lo is a 32-bit value (computed in 64 bits).
bool extent_fits(int32_t lo, int32_t hi)
{
    // For lo = -2000000000 and hi = 2000000000 the difference is 4000000000, which is outside the
    // 32-bit range, so the answer is false.
    const int64_t d = int64_t(hi) - int64_t(lo);
    return d >= INT32_MIN && d <= INT32_MAX;
}

} // namespace

// Every piece slot becomes a default record, so the covered area restarts at 0; each later
// set_piece adds its piece's area to it.
void t_layout_editor_engine::set_number_of_pieces(int32_t n)
{
    if (!guard_open())
        return;
    // Whichever of the three count setters runs first creates the layout.
    if (!layout) {
        layout = new t_sheet_layout();
        layout->index_repository = 0;
    }
    replace_array(layout->pieces, layout->num_pieces, n);
    layout->covered_area_by_parts_full = 0;
    layout->covered_area_percent = 0;
}

void t_layout_editor_engine::set_number_of_wastes(int32_t n)
{
    if (!guard_open())
        return;
    if (!layout) {
        layout = new t_sheet_layout();
        layout->index_repository = 0;
    }
    // The area maxima restart at 0; set_waste raises area_max1 as the empty slots are filled.
    replace_array(layout->wastes, layout->num_wastes, n);
    layout->area_max1 = 0;
    layout->area_max2 = 0;
    layout->area_max3 = 0;
    layout->L = sheet.length;
    layout->W = sheet.width;
}

void t_layout_editor_engine::set_number_of_cuts(int32_t n)
{
    if (!guard_open())
        return;
    if (!layout) {
        layout = new t_sheet_layout();
        layout->index_repository = 0;
    }
    replace_array(layout->cuts, layout->num_cuts, n);
    layout->L = sheet.length;
    layout->W = sheet.width;
}

void t_layout_editor_engine::set_piece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       uint8_t rotated, int64_t user_data)
{
    if (!guard_open() || !layout)
        return;
    // The corners are swapped only when both pairs are reversed, which makes the second corner the
    // smaller one.
    if (x2 < x1 && y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // The extents are taken in 64 bits; a piece whose length or width does
    // not fit the engine's 32-bit units is refused and the slot kept.
    if (index >= 0 && index < layout->num_pieces && extent_fits(x1, x2) && extent_fits(y1, y2)) {
        t_sheet_piece& piece = layout->pieces[index];
        // The slot's old area is taken off before it is overwritten, so refilling a slot does not
        // count twice. A slot holding 100 by 50 (5000) refilled with 200 by 50 changes the total
        // by +5000.
        if (piece.length > 0 || piece.width > 0)
            layout->covered_area_by_parts_full -= double(piece.length) * double(piece.width);
        piece.top_x = x1;
        piece.top_y = y1;
        piece.bottom_x = x2;
        piece.bottom_y = y2;
        piece.length = x2 - x1;
        piece.width = y2 - y1;
        // part_index is always the slot's own index.
        piece.part_index = index;
        piece.user_data = user_data;
        piece.rotated = rotated;
        layout->covered_area_by_parts_full += double(piece.length) * double(piece.width);
    }
    // The sheet size is copied even when the piece is refused.
    layout->L = sheet.length;
    layout->W = sheet.width;
}

void t_layout_editor_engine::set_waste(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!guard_open() || !layout || index < 0 || index >= layout->num_wastes)
        return;
    t_sheet_waste& waste = layout->wastes[index];
    if (x2 < x1 && y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (!extent_fits(x1, x2) || !extent_fits(y1, y2))
        return;
    // Only a slot still empty (width and height 0) can raise area_max1, so refilling a waste never
    // changes the maximum. A first 300 by 200 waste lifts a maximum of 50000 to 60000.
    if (waste.width == 0 && waste.height == 0) {
        const double area = double(x2 - x1) * double(y2 - y1);
        if (area > layout->area_max1)
            layout->area_max1 = area;
    }
    set_waste_corners(waste, x1, y1, x2, y2);
}

void t_layout_editor_engine::set_cut(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                     int32_t thickness)
{
    if (!guard_open() || !layout || index < 0 || index >= layout->num_cuts)
        return;
    // A cut given from its far end is turned so that top_x, top_y is its smaller end.
    if (x2 < x1 || y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    t_sheet_cut& cut = layout->cuts[index];
    cut.top_x = x1;
    cut.top_y = y1;
    cut.bottom_x = x2;
    cut.bottom_y = y2;
    cut.thickness = thickness;
}

// ---------------------------------------------------------------------------
// Reading

void t_layout_editor_engine::get_sheet(int32_t& length, int32_t& width, int32_t& trim_top, int32_t& trim_left,
                                       int32_t& trim_bottom, int32_t& trim_right) const
{
    length = sheet.length;
    width = sheet.width;
    trim_top = sheet.trim.top_thick;
    trim_left = sheet.trim.left_thick;
    trim_bottom = sheet.trim.bottom_thick;
    trim_right = sheet.trim.right_thick;
}

int32_t t_layout_editor_engine::get_number_of_pieces() const { return layout ? layout->num_pieces : 0; }

int32_t t_layout_editor_engine::get_number_of_wastes() const { return layout ? layout->num_wastes : 0; }

int32_t t_layout_editor_engine::get_number_of_cuts() const { return layout ? layout->num_cuts : 0; }

void t_layout_editor_engine::get_piece(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                       uint8_t& rotated, int64_t& user_data) const
{
    // For an index outside the pieces the outputs are left as the caller set them; get_waste and
    // get_cut behave the same.
    if (!layout || index < 0 || index >= layout->num_pieces)
        return;
    const t_sheet_piece& piece = layout->pieces[index];
    x1 = piece.top_x;
    y1 = piece.top_y;
    x2 = piece.bottom_x;
    y2 = piece.bottom_y;
    rotated = piece.rotated;
    user_data = piece.user_data;
}

void t_layout_editor_engine::get_waste(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const
{
    if (!layout || index < 0 || index >= layout->num_wastes)
        return;
    const t_sheet_waste& waste = layout->wastes[index];
    x1 = waste.top_x;
    y1 = waste.top_y;
    x2 = waste.bottom_x;
    y2 = waste.bottom_y;
}

void t_layout_editor_engine::get_cut(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                     int32_t& thickness) const
{
    if (!layout || index < 0 || index >= layout->num_cuts)
        return;
    const t_sheet_cut& cut = layout->cuts[index];
    x1 = cut.top_x;
    y1 = cut.top_y;
    x2 = cut.bottom_x;
    y2 = cut.bottom_y;
    thickness = cut.thickness;
}

// This is the running sum kept by set_piece and reset by set_number_of_pieces.
double t_layout_editor_engine::get_covered_area() const { return layout ? layout->covered_area_by_parts_full : 0; }

void t_layout_editor_engine::get_version(char* out, size_t capacity) const
{
    // The text is cut to capacity - 1 characters and always terminated: capacity 4 gives three
    // characters and a zero, while capacity 0 writes nothing.
    if (!out || capacity == 0)
        return;
    size_t n = std::strlen(version);
    if (n > capacity - 1)
        n = capacity - 1;
    std::memcpy(out, version, n);
    out[n] = 0;
}

// ---------------------------------------------------------------------------
// Properties

void t_layout_editor_engine::set_insert_mode(int32_t mode)
{
    // Any other mode is ignored and the current one kept.
    if (mode == 0 || mode == 1 || mode == 2)
        insert_mode = mode;
}

void t_layout_editor_engine::set_cutter_thickness(int32_t value)
{
    // While enabled is 0 the parameter setters change nothing; negative sizes are stored as 0.
    if (enabled)
        parameters.cutter_thickness = value < 0 ? 0 : value;
}

void t_layout_editor_engine::set_minimal_break_width(int32_t value)
{
    if (enabled)
        parameters.minimal_break_width = value < 0 ? 0 : value;
}

void t_layout_editor_engine::set_minimal_break_length(int32_t value)
{
    if (enabled)
        parameters.minimal_break_length = value < 0 ? 0 : value;
}

void t_layout_editor_engine::set_maximal_cut_length(int32_t value)
{
    // cut_length_limited is set only when take_maximal_cut_length accepts the value, and this
    // setter never clears it.
    if (enabled && parameters.take_maximal_cut_length(value))
        cut_length_limited = 1;
}

void t_layout_editor_engine::set_size_tolerance(int32_t value)
{
    if (enabled)
        parameters.size_tolerance = value < 0 ? 0 : value;
}

void t_layout_editor_engine::set_first_direction_multi_stages(uint8_t value)
{
    // Values above 2 are stored as 2.
    if (enabled)
        parameters.first_direction_multi_stages = value > 2 ? 2 : value;
}

void t_layout_editor_engine::set_number_of_stages(int32_t value)
{
    // Zero or a negative count means two stages.
    if (enabled)
        parameters.number_of_stages = value <= 0 ? 2 : value;
}

void t_layout_editor_engine::set_minimal_useful_size(int32_t value)
{
    if (enabled)
        parameters.minimal_useful_size = value;
}

void t_layout_editor_engine::set_single_piece_strips(uint8_t value)
{
    if (enabled)
        parameters.single_piece_strips = value;
}

void t_layout_editor_engine::set_cut_all_strips_first(uint8_t value)
{
    if (enabled)
        parameters.cut_all_strips_first = value;
}

void t_layout_editor_engine::set_only_pieces_of_the_same_size_in_a_strip(uint8_t value)
{
    // Unlike the other setters, this one forces the flag to 0 while disabled rather than keeping
    // it, and it stores only the low bit, so 3 becomes 1.
    parameters.only_pieces_of_the_same_size_in_a_strip = enabled ? (value & 1) : 0;
}

int32_t t_layout_editor_engine::get_insert_mode() const { return insert_mode; }

int32_t t_layout_editor_engine::get_cutter_thickness() const { return parameters.cutter_thickness; }

int32_t t_layout_editor_engine::get_maximal_cut_length() const { return parameters.maximal_cut_length; }

int32_t t_layout_editor_engine::get_minimal_break_width() const
{
    // A negative stored value reads as 0.
    return parameters.minimal_break_width < 0 ? 0 : parameters.minimal_break_width;
}

int32_t t_layout_editor_engine::get_minimal_break_length() const
{
    return parameters.minimal_break_length < 0 ? 0 : parameters.minimal_break_length;
}

int32_t t_layout_editor_engine::get_size_tolerance() const { return parameters.size_tolerance; }

uint8_t t_layout_editor_engine::get_first_direction_multi_stages() const
{
    return parameters.first_direction_multi_stages;
}

int32_t t_layout_editor_engine::get_number_of_stages() const { return parameters.number_of_stages; }

int32_t t_layout_editor_engine::get_minimal_useful_size() const { return parameters.minimal_useful_size; }

// Any nonzero value reads as 1.
uint8_t t_layout_editor_engine::get_single_piece_strips() const { return parameters.single_piece_strips ? 1 : 0; }

uint8_t t_layout_editor_engine::get_cut_all_strips_first() const { return parameters.cut_all_strips_first; }

uint8_t t_layout_editor_engine::get_only_pieces_of_the_same_size_in_a_strip() const
{
    return parameters.only_pieces_of_the_same_size_in_a_strip;
}

// ---------------------------------------------------------------------------
// Layout relations

bool t_layout_editor_engine::cut_borders_piece(const t_sheet_cut& cut, const t_sheet_piece& piece,
                                               int32_t& side) const
{
    // A cut is horizontal when its ends share y, and its band covers position to position +
    // thickness. The side code names the piece's bordered edge: 0 for its top (the piece begins at
    // the band's far face), 2 for its bottom (it ends at the cut's position), 3 for its left and 1
    // for its right. A cut at y 100 with thickness 4 and a piece with top_y 104 give 0. side is
    // written only when the answer is true.
    if (cut.top_y == cut.bottom_y) {
        const int32_t y = cut.top_y;
        int32_t found;
        if (y + cut.thickness == piece.top_y)
            found = 0;
        else if (y == piece.bottom_y)
            found = 2;
        else
            return false;
        if (!int_ranges_overlap(cut.top_x, cut.bottom_x, piece.top_x, piece.bottom_x))
            return false;
        side = found;
        return true;
    }
    const int32_t x = cut.top_x;
    int32_t found;
    if (x + cut.thickness == piece.top_x)
        found = 3;
    else if (x == piece.bottom_x)
        found = 1;
    else
        return false;
    if (!int_ranges_overlap(cut.top_y, cut.bottom_y, piece.top_y, piece.bottom_y))
        return false;
    side = found;
    return true;
}

bool t_layout_editor_engine::cut_faces_piece_across_strip(const t_sheet_cut& cut, const t_sheet_piece& piece) const
{
    // The widest rest that insertion leaves beside a piece without a cut.
    const int64_t widest = int64_t(parameters.cutter_thickness) +
                           std::max(parameters.minimal_break_width, parameters.minimal_break_length);
    // The strip between the cut's band and the piece, over their common span.
    int64_t x1, y1, x2, y2;
    // For a piece beyond the cut, the strip runs from the band's far face to the piece; for a
    // piece before it, from the piece's far edge to the cut's position. With a cut at 100 and
    // thickness 4, a piece top at 110 gives the strip 104..110 (gap 6), and a piece bottom at 95
    // gives 95..100 (gap 5).
    if (cut.top_y == cut.bottom_y) {
        if (!int_ranges_overlap(cut.top_x, cut.bottom_x, piece.top_x, piece.bottom_x))
            return false;
        x1 = std::max(cut.top_x, piece.top_x);
        x2 = std::min(cut.bottom_x, piece.bottom_x);
        const int64_t far_face = int64_t(cut.top_y) + cut.thickness;
        y1 = piece.top_y >= far_face ? far_face : piece.bottom_y;
        y2 = piece.top_y >= far_face ? piece.top_y : cut.top_y;
    } else {
        if (!int_ranges_overlap(cut.top_y, cut.bottom_y, piece.top_y, piece.bottom_y))
            return false;
        y1 = std::max(cut.top_y, piece.top_y);
        y2 = std::min(cut.bottom_y, piece.bottom_y);
        const int64_t far_face = int64_t(cut.top_x) + cut.thickness;
        x1 = piece.top_x >= far_face ? far_face : piece.bottom_x;
        x2 = piece.top_x >= far_face ? piece.top_x : cut.top_x;
    }
    const int64_t gap = cut.top_y == cut.bottom_y ? y2 - y1 : x2 - x1;
    // A touching piece (gap 0) is left to cut_borders_piece. Gaps beyond the cutter thickness plus
    // the larger minimal break are too wide to count: a cutter of 4 with breaks 10 and 8 allows up
    // to 14.
    if (gap <= 0 || gap > widest)
        return false;
    // Only an unlisted strip: no waste and no other cut's band in it.
    return rectangle_is_free(int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2), -1, -1, cut);
}

// A cut is in use while any piece borders its band or faces it across a narrow free strip; with no
// layout every cut counts as unused.
bool t_layout_editor_engine::cut_is_unused(const t_sheet_cut& cut) const
{
    if (!layout)
        return true;
    int32_t side = 0;
    for (int32_t i = 0; i < layout->num_pieces; i++)
        if (cut_borders_piece(cut, layout->pieces[i], side) || cut_faces_piece_across_strip(cut, layout->pieces[i]))
            return false;
    return true;
}

bool t_layout_editor_engine::cut_ends_on_cut(const t_sheet_cut& a, const t_sheet_cut& b) const
{
    // Cut a ends on b when they are perpendicular, one of a's ends lies on one of b's faces, and
    // a's band meets b's span. b vertical at x 200 with thickness 4 over y 0..500, and a
    // horizontal from x 204 at y 300, gives true, because 204 is b's far face and 300 lies inside
    // the span.
    const bool a_horizontal = a.top_y == a.bottom_y;
    const bool b_horizontal = b.top_y == b.bottom_y;
    if (a_horizontal == b_horizontal)
        return false;
    // The far face of b: its position plus its thickness (the kerf, or less
    // for a cut that closes a rest thinner than the kerf).
    const int32_t kerf = b.thickness;
    if (a_horizontal) {
        const int32_t x = b.top_x;
        if (a.top_x != x + kerf && a.bottom_x != x)
            return false;
        const int32_t y = a.top_y;
        return int_strictly_in_range(y + a.thickness, b.top_y, b.bottom_y) ||
               int_strictly_in_range(y - a.thickness, b.top_y, b.bottom_y) ||
               band_meets_span(y, a.thickness, b.top_y, b.bottom_y);
    }
    const int32_t y = b.top_y;
    if (a.top_y != y + kerf && a.bottom_y != y)
        return false;
    const int32_t x = a.top_x;
    return int_strictly_in_range(x + a.thickness, b.top_x, b.bottom_x) ||
           int_strictly_in_range(x - a.thickness, b.top_x, b.bottom_x) ||
           band_meets_span(x, a.thickness, b.top_x, b.bottom_x);
}

bool t_layout_editor_engine::cut_is_removable(const t_sheet_cut& cut) const
{
    // A cut can go only when it is unused and no remaining cut ends on it. Cuts already marked as
    // dropped are skipped, so once a cut ending on this one is gone, this one becomes removable
    // too.
    if (!cut_is_unused(cut))
        return false;
    if (!layout)
        return true;
    for (int32_t i = 0; i < layout->num_cuts; i++) {
        if (cut_marks && cut_marks[i])
            continue;
        if (cut_ends_on_cut(layout->cuts[i], cut))
            return false;
    }
    return true;
}

bool t_layout_editor_engine::cut_touches_waste(const t_sheet_cut& cut, const t_sheet_waste& waste, int32_t& code)
{
    // The codes follow cut_borders_piece: 0 for a waste beginning at the band's far face below a
    // horizontal cut, 2 for one ending at its position, and 3 and 1 likewise for a vertical cut.
    if (cut.top_y == cut.bottom_y) {
        const int32_t y = cut.top_y;
        int32_t found;
        if (y + cut.thickness == waste.top_y)
            found = 0;
        else if (y == waste.bottom_y)
            found = 2;
        else
            return false;
        if (!int_ranges_overlap(cut.top_x, cut.bottom_x, waste.top_x, waste.bottom_x))
            return false;
        code = found;
        return true;
    }
    const int32_t x = cut.top_x;
    int32_t found;
    if (x + cut.thickness == waste.top_x)
        found = 3;
    else if (x == waste.bottom_x)
        found = 1;
    else
        return false;
    if (!int_ranges_overlap(cut.top_y, cut.bottom_y, waste.top_y, waste.bottom_y))
        return false;
    code = found;
    return true;
}

bool t_layout_editor_engine::waste_within_cut_span(const t_sheet_cut& cut, const t_sheet_waste& waste)
{
    // This asks whether both ends of the waste, measured along the cut, fall within the cut's
    // span.
    if (cut.top_y == cut.bottom_y)
        return int_in_range(waste.top_x, cut.top_x, cut.bottom_x) &&
               int_in_range(waste.bottom_x, cut.top_x, cut.bottom_x);
    return int_in_range(waste.top_y, cut.top_y, cut.bottom_y) && int_in_range(waste.bottom_y, cut.top_y, cut.bottom_y);
}

namespace {

// Whether the closed intervals share interior; a degenerate one (a line of a
// cut without thickness) shares it when it lies strictly inside the other.
bool spans_share_interior(int64_t a1, int64_t a2, int64_t b1, int64_t b2)
{
    // 0..10 and 10..20 share only an end point, so the answer is false; the degenerate 5..5 lies
    // inside 0..10, so it is true.
    if (std::max(a1, b1) < std::min(a2, b2))
        return true;
    return (a1 == a2 && b1 < a1 && a1 < b2) || (b1 == b2 && a1 < b1 && b1 < a2);
}

bool rectangles_share_interior(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2, int64_t bx1, int64_t by1,
                               int64_t bx2, int64_t by2)
{
    return spans_share_interior(ax1, ax2, bx1, bx2) && spans_share_interior(ay1, ay2, by1, by2);
}

} // namespace

// This needs a layout: its callers check for one before calling. The rectangle may not share
// interior with any piece, with any waste except the two skip indices, or with the band of any cut
// that is neither marked as dropped nor the leaving cut.
bool t_layout_editor_engine::rectangle_is_free(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t skip_a,
                                               int32_t skip_b, const t_sheet_cut& leaving) const
{
    for (int32_t i = 0; i < layout->num_pieces; i++) {
        const t_sheet_piece& p = layout->pieces[i];
        if (rectangles_share_interior(x1, y1, x2, y2, p.top_x, p.top_y, p.bottom_x, p.bottom_y))
            return false;
    }
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        if (i == skip_a || i == skip_b)
            continue;
        const t_sheet_waste& w = layout->wastes[i];
        if (rectangles_share_interior(x1, y1, x2, y2, w.top_x, w.top_y, w.bottom_x, w.bottom_y))
            return false;
    }
    for (int32_t i = 0; i < layout->num_cuts; i++) {
        if (cut_marks && cut_marks[i])
            continue;
        const t_sheet_cut& c = layout->cuts[i];
        if (same_cut(c, leaving))
            continue;
        const bool horizontal = c.top_y == c.bottom_y;
        // A cut's band is widened across the cut by its thickness: a horizontal cut at y 100 with
        // thickness 4 from x 0 to 500 covers 0..500 by 100..104.
        const int64_t bx2 = horizontal ? c.bottom_x : int64_t(c.bottom_x) + c.thickness;
        const int64_t by2 = horizontal ? int64_t(c.bottom_y) + c.thickness : c.bottom_y;
        if (rectangles_share_interior(x1, y1, x2, y2, c.top_x, c.top_y, bx2, by2))
            return false;
    }
    return true;
}

void t_layout_editor_engine::merge_wastes_beside_cut(const t_sheet_cut& cut)
{
    if (!layout)
        return;
    // The wastes against the cut within its span, in waste order.
    std::vector<int32_t> beside;
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        int32_t code = 0;
        const t_sheet_waste& waste = layout->wastes[i];
        // Only wastes that both touch the cut and lie within its span are candidates, and their
        // side codes are kept with them.
        if (cut_touches_waste(cut, waste, code) && waste_within_cut_span(cut, waste)) {
            beside.push_back(i);
            codes.push_back(code);
        }
    }

    // Two wastes on the two sides of the cut become one rectangle over both
    // and the band between them, when that rectangle lies in free area (the
    // first pair in waste order that does). Wastes of different extent along
    // the cut join only where the area beside the shorter one is free.
    for (size_t a = 0; a < beside.size(); a++) {
        for (size_t b = a + 1; b < beside.size(); b++) {
            // Two wastes on the same side of the cut cannot be joined across it.
            if (codes[a] == codes[b])
                continue;
            const t_sheet_waste& first = layout->wastes[beside[a]];
            const t_sheet_waste& second = layout->wastes[beside[b]];
            const int32_t x1 = std::min(first.top_x, second.top_x);
            const int32_t y1 = std::min(first.top_y, second.top_y);
            const int32_t x2 = std::max(first.bottom_x, second.bottom_x);
            const int32_t y2 = std::max(first.bottom_y, second.bottom_y);
            // The two wastes being joined are skipped, and so is the leaving cut's own band, so
            // the band between them counts as free.
            if (!rectangle_is_free(x1, y1, x2, y2, beside[a], beside[b], cut))
                continue;
            t_sheet_waste& waste = layout->wastes[beside[a]];
            set_waste_corners(waste, x1, y1, x2, y2);
            // beside[b] is greater than beside[a], so shifting the wastes after it leaves the
            // grown waste at its index.
            remove_waste(beside[b]);
            return;
        }
    }

    // Otherwise a waste beside the cut grows over the band next to it.
    for (size_t a = 0; a < beside.size(); a++) {
        const t_sheet_waste& found = layout->wastes[beside[a]];
        int32_t x1 = found.top_x;
        int32_t y1 = found.top_y;
        int32_t x2 = found.bottom_x;
        int32_t y2 = found.bottom_y;
        // The waste grows toward the cut by the band's thickness. Code 0 is a waste below a
        // horizontal cut, which grows up; a waste at top_y 104 beside a cut of thickness 4 then
        // starts at 100. Code 2 grows down, 1 grows right and 3 grows left.
        switch (codes[a]) {
        case 0:
            y1 -= cut.thickness;
            break;
        case 1:
            x2 += cut.thickness;
            break;
        case 2:
            y2 += cut.thickness;
            break;
        default:
            x1 -= cut.thickness;
            break;
        }
        // The band of a cut that closes a rest thinner than the kerf may reach
        // past the sheet's edge; the waste stops at the edge. A band in a trim
        // takes the waste into the trim only up to the edge (it never
        // shrinks the waste).
        if (layout->L > 0 && layout->W > 0) {
            // The waste is clamped to the sheet and kept out of the trims, then widened back to at
            // least its old corners, so this step can only grow the waste.
            x1 = std::max(x1, 0);
            y1 = std::max(y1, 0);
            x2 = std::min(x2, layout->L);
            y2 = std::min(y2, layout->W);
            keep_within_trims(x1, y1, x2, y2);
            x1 = std::min(x1, found.top_x);
            y1 = std::min(y1, found.top_y);
            x2 = std::max(x2, found.bottom_x);
            y2 = std::max(y2, found.bottom_y);
        }
        // A grown waste that would overlap anything is not applied, and the next waste beside the
        // cut is tried.
        if (!rectangle_is_free(x1, y1, x2, y2, beside[a], -1, cut))
            continue;
        t_sheet_waste& waste = layout->wastes[beside[a]];
        set_waste_corners(waste, x1, y1, x2, y2);
        return;
    }
}

// A coordinate strictly inside a trim moves to the trim line, while one on the sheet edge stays
// where it is. With a left trim of 10, x1 4 becomes 10 and x1 0 stays 0; with a length of 2000 and
// a right trim of 10, x2 1995 becomes 1990.
void t_layout_editor_engine::keep_within_trims(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const
{
    const t_sheet_trim& trim = sheet.trim;
    // One side: the low edge of the sheet at 0, the high edge at `edge`.
    auto low_side = [](int32_t& v, int32_t t) {
        if (t > 0 && v > 0 && v < t)
            v = t;
    };
    auto high_side = [](int32_t& v, int32_t t, int32_t edge) {
        const int64_t line = int64_t(edge) - t;
        if (t > 0 && v < edge && v > line)
            v = int32_t(line);
    };
    low_side(x1, trim.left_thick);
    low_side(y1, trim.top_thick);
    high_side(x2, trim.right_thick, sheet.length);
    high_side(y2, trim.bottom_thick, sheet.width);
}

void t_layout_editor_engine::remove_waste(int32_t index)
{
    if (!layout || index < 0 || index >= layout->num_wastes)
        return;
    // The later wastes move down one place, keeping their order; the array itself is freed only
    // when it becomes empty.
    for (int32_t i = index + 1; i < layout->num_wastes; i++)
        layout->wastes[i - 1] = layout->wastes[i];
    layout->num_wastes--;
    if (layout->num_wastes == 0) {
        delete[] layout->wastes;
        layout->wastes = nullptr;
    }
}

void t_layout_editor_engine::remove_unused_cuts()
{
    if (!guard_open() || !layout)
        return;
    // The wastes are joined only after every unused cut has been dropped.
    drop_unused_cuts();
    join_wastes_of_free_regions();
}

void t_layout_editor_engine::drop_unused_cuts()
{
    // Each unused cut is collected as a copy together with its index, so remove_cuts_in_order can
    // mark the right slot.
    if (layout->num_cuts <= 0)
        return;
    const int32_t num_cuts = layout->num_cuts;

    // The unused cuts, copied in cut order with their indices.
    std::vector<t_sheet_cut> unused;
    std::vector<int32_t> unused_index;
    for (int32_t i = 0; i < num_cuts; i++) {
        if (cut_is_unused(layout->cuts[i])) {
            unused.push_back(layout->cuts[i]);
            unused_index.push_back(i);
        }
    }
    if (unused.empty())
        return;
    remove_cuts_in_order(unused, unused_index, cut_removal_order(unused));
}

// This returns a removal order in which a cut comes only after every candidate that ends on it.
// depends[l * n + m] = 1 blocks l until m is taken, and taking l clears its column. If B ends on
// A, B comes first and then A. Candidates caught in a cycle are never taken and are left out of
// the order.
std::vector<size_t> t_layout_editor_engine::cut_removal_order(const std::vector<t_sheet_cut>& candidates) const
{
    const size_t n = candidates.size();
    // depends[l * n + m]: candidate m ends on candidate l, so m must go first.
    std::vector<uint8_t> depends(n * n, 0);
    for (size_t l = 0; l < n; l++)
        for (size_t m = 0; m < n; m++)
            if (l != m && cut_ends_on_cut(candidates[m], candidates[l]))
                depends[l * n + m] = 1;

    std::vector<size_t> order;
    std::vector<uint8_t> taken(n, 0);
    for (;;) {
        bool took = false;
        for (size_t l = 0; l < n && !took; l++) {
            if (taken[l])
                continue;
            bool free_row = true;
            for (size_t m = 0; m < n; m++)
                if (depends[l * n + m]) {
                    free_row = false;
                    break;
                }
            if (!free_row)
                continue;
            taken[l] = 1;
            order.push_back(l);
            for (size_t r = 0; r < n; r++)
                depends[r * n + l] = 0;
            took = true;
        }
        if (!took)
            break;
    }
    return order;
}

void t_layout_editor_engine::remove_cuts_in_order(const std::vector<t_sheet_cut>& candidates,
                                                  const std::vector<int32_t>& candidate_index,
                                                  const std::vector<size_t>& order)
{
    if (!layout || candidates.empty() || layout->num_cuts <= 0)
        return;
    const int32_t num_cuts = layout->num_cuts;
    delete[] cut_marks;
    // There is one zeroed mark per cut. Each candidate is checked again when its turn comes,
    // because earlier drops change both the marks and the wastes.
    cut_marks = new uint8_t[static_cast<size_t>(num_cuts)]();
    for (size_t k = 0; k < order.size(); k++) {
        const size_t l = order[k];
        if (cut_is_removable(candidates[l])) {
            cut_marks[candidate_index[l]] = 1;
            merge_wastes_beside_cut(candidates[l]);
        }
    }

    // The unmarked cuts are packed to the front in their old order.
    int32_t kept = 0;
    for (int32_t i = 0; i < num_cuts; i++)
        if (!cut_marks[i])
            layout->cuts[kept++] = layout->cuts[i];
    layout->num_cuts = kept;
    if (kept == 0) {
        delete[] layout->cuts;
        layout->cuts = nullptr;
    }
    // Freeing the marks lets later checks see every remaining cut again.
    delete[] cut_marks;
    cut_marks = nullptr;
}

void t_layout_editor_engine::finish_edit()
{
    // Unused cuts are dropped even when notify is 0; only the callbacks are skipped, and
    // on_change_first always runs before on_change.
    remove_unused_cuts();
    if (!notify)
        return;
    on_change_first.call();
    on_change.call();
}
