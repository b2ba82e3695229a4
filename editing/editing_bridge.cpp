#include "editing/editing_bridge.h"

#include "data/part.h"
#include "data/parts_list.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/technical_parameters.h"
#include "drawing/layout_view.h"
#include "drawing/pixel_to_model.h"
#include "editing/layout_editor_engine.h"
#include "engines/sheet/sheet_geometry.h"
#include "project/cutting_project.h"
#include "project/sheet_run.h"
#include "project/integer_multiplier.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// What the edit in progress writes back besides cuts and wastes.
enum class t_edit_piece { none, moved, inserted };

struct t_bridge_state {
    t_edit_piece piece_kind = t_edit_piece::none;
    int32_t piece_index = -1;        // the moved piece of the shown layout
    int32_t inserted[4] = {0, 0, 0, 0};  // the inserted piece in engine units
    bool inserted_seen = false;
    bool out_of_statistics = false;  // the callback took the layout out
    t_sheet_result* loaded = nullptr;  // the layout the engine holds
    int32_t drag_piece = -1;         // the piece pressed for a drag
    int32_t click_cut = -1;          // the right click on a cut, engine units
    int32_t click_x = 0;
    int32_t click_y = 0;
};

t_bridge_state g_bridge;

bool fraction_form() { return g_project->first_fraction_row != -100; }

// An engine value back in layout units: divided by the factor; in fraction
// form then made a fraction over the factor. (In decimal form the quotient of
// an integer by the power of ten already has no more decimals than the
// factor; truncating it again would turn 29 / 100 = 0.28999... into 0.28.)
t_mixed_number divided(int32_t value)
{
    t_mixed_number number;
    number = double(value) / g_layout_view.editor_scale;
    return number;
}

t_mixed_number finished(const t_mixed_number& value)
{
    t_mixed_number number = value;
    if (fraction_form())
        number.to_fraction(g_layout_view.editor_scale);
    return number;
}

t_mixed_number from_engine(int32_t value) { return finished(divided(value)); }

int32_t to_engine(const t_mixed_number& value) { return scale_to_integer(value, g_layout_view.editor_scale); }

bool editing_possible(const t_sheet_result* layout)
{
    return layout && g_project && g_layout_editor && g_project->technical_parameters && g_project->parts &&
           g_project->stopped;
}

// Loads the layout with the factor already stored in g_layout_view.
void load_scaled(t_sheet_result* layout)
{
    t_layout_editor_engine& engine = *g_layout_editor;
    const t_rectangular_parameters& r = g_project->technical_parameters->rectangular;
    engine.set_insert_mode(0);
    // The trims go with the board: the edits keep pieces and the wastes they
    // make within the usable area.
    const t_trim& trim = layout->board.trim;
    engine.set_sheet(to_engine(layout->board.length), to_engine(layout->board.width), to_engine(trim.top),
                     to_engine(trim.left), to_engine(trim.bottom), to_engine(trim.right));
    engine.set_maximal_cut_length(to_engine(r.maximal_cut_length));
    engine.set_minimal_break_width(to_engine(r.minimal_break_width));
    engine.set_minimal_break_length(to_engine(r.minimal_break_length_2d));
    engine.set_cutter_thickness(to_engine(r.cutter_thickness));
    engine.set_size_tolerance(to_engine(r.size_tolerance));
    engine.set_minimal_useful_size(to_engine(r.minimal_useful_size));
    engine.set_first_direction_multi_stages(uint8_t(r.first_direction_multi_stages));
    engine.set_number_of_stages(r.number_of_stages);
    engine.set_only_pieces_of_the_same_size_in_a_strip(r.only_pieces_of_the_same_size_in_a_strip);
    engine.set_single_piece_strips(r.single_piece_strips);

    engine.set_number_of_pieces(layout->num_pieces);
    for (int32_t i = 0; i < layout->num_pieces; i++) {
        const t_placed_part& p = layout->pieces[i];
        engine.set_piece(i, to_engine(p.top_x), to_engine(p.top_y), to_engine(p.bottom_x), to_engine(p.bottom_y),
                         uint8_t(p.rotated), int64_t(p.row_index));
    }
    engine.set_number_of_wastes(layout->num_wastes);
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        const t_waste& w = layout->wastes[i];
        engine.set_waste(i, to_engine(w.top_x), to_engine(w.top_y), to_engine(w.bottom_x), to_engine(w.bottom_y));
    }
    engine.set_number_of_cuts(layout->num_cuts);
    for (int32_t i = 0; i < layout->num_cuts; i++) {
        const t_cut& c = layout->cuts[i];
        engine.set_cut(i, to_engine(c.top_x), to_engine(c.top_y), to_engine(c.bottom_x), to_engine(c.bottom_y),
                       to_engine(c.thickness));
    }
    engine.on_change.set(on_layout_changed, int64_t(reinterpret_cast<intptr_t>(layout)));
    g_bridge.loaded = layout;
    g_bridge.piece_kind = t_edit_piece::none;
    g_bridge.out_of_statistics = false;
    g_bridge.click_cut = -1;
}

// Every value of the layout that the load scales besides the sizes that
// compute_layout_integer_multiplier looks at: the positions of pieces, wastes
// and cuts and the cuts' own thicknesses.
std::vector<const t_mixed_number*> positions_of(const t_sheet_result& layout)
{
    std::vector<const t_mixed_number*> values;
    for (int32_t i = 0; layout.pieces && i < layout.num_pieces; i++) {
        const t_placed_part& p = layout.pieces[i];
        values.insert(values.end(), {&p.top_x, &p.top_y, &p.bottom_x, &p.bottom_y});
    }
    for (int32_t i = 0; layout.wastes && i < layout.num_wastes; i++) {
        const t_waste& w = layout.wastes[i];
        values.insert(values.end(), {&w.top_x, &w.top_y, &w.bottom_x, &w.bottom_y});
    }
    for (int32_t i = 0; layout.cuts && i < layout.num_cuts; i++) {
        const t_cut& c = layout.cuts[i];
        values.insert(values.end(), {&c.top_x, &c.top_y, &c.bottom_x, &c.bottom_y, &c.thickness});
    }
    return values;
}

// The layout's factor: the smallest power of ten that makes every value the
// load scales an integer (the sizes, trims and parameters, the part about to
// go in, and every position and cut thickness), so that one load and
// write-back gives every value back as it was. False when no factor keeps
// every scaled value within the engine's range.
bool layout_factor(const t_sheet_result& layout, const t_part& part, double& multiplier, int32_t& digits)
{
    const t_technical_parameters& parameters = *g_project->technical_parameters;
    t_mixed_number failed;
    if (!compute_layout_integer_multiplier(layout, part, parameters, multiplier, digits, failed))
        return false;
    const std::vector<const t_mixed_number*> positions = positions_of(layout);
    for (const t_mixed_number* value : positions)
        if (!find_decimal_multiplier(*value, multiplier, digits, failed))
            return false;
    // The factor may have grown: every scaled value again within the range.
    const t_rectangular_parameters& r = parameters.rectangular;
    std::vector<const t_mixed_number*> values = positions;
    values.insert(values.end(), {&layout.board.length, &layout.board.width, &layout.board.trim.top,
                                 &layout.board.trim.left, &layout.board.trim.bottom, &layout.board.trim.right,
                                 &r.cutter_thickness, &r.minimal_break_width, &r.minimal_break_length_2d,
                                 &r.size_tolerance, &r.maximal_cut_length, &r.minimal_useful_size, &part.length,
                                 &part.width});
    for (const t_mixed_number* value : values)
        if (!(std::fabs(value->to_double() * multiplier) <= integer_scale_limit))
            return false;
    return true;
}

// Computes the factor for the layout and a part about to go in, then loads.
bool load_with_part(t_sheet_result* layout, const t_part& part)
{
    if (!editing_possible(layout))
        return false;
    double multiplier = 1.0;
    int32_t digits = 0;
    if (!layout_factor(*layout, part, multiplier, digits))
        return false;
    g_layout_view.editor_scale = multiplier;
    g_layout_view.editor_decimals = digits;
    load_scaled(layout);
    return true;
}

// Ends an edit: the layout's new figures go back into the statistics when
// the callback took the old ones out.
void put_back_into_statistics(t_sheet_result* layout)
{
    if (g_bridge.out_of_statistics)
        g_project->rectangular_material_statistics.add_sheet_result(*layout);
    g_bridge.out_of_statistics = false;
    g_bridge.piece_kind = t_edit_piece::none;
}

// area_covered moves by delta and the cost follows the run's rule (the
// change callback has made waste_surface the wastes' total).
void change_covered_area(t_sheet_result& layout, const t_mixed_number& delta)
{
    layout.area_covered += delta;
    layout.solution_cost =
        layout_solution_cost(layout.area_covered.to_double(), layout.board.sheet_price, layout.board.length.to_double(),
                             layout.board.width.to_double(), g_project->technical_parameters->price_per_what);
}

void clear_clicked()
{
    g_layout_view.clicked_cut_index = -1;
    g_layout_view.clicked_piece_index = -1;
    g_layout_view.clicked_waste_index = -1;
}

// After a part row is removed, every piece of every 2-D layout that named a
// later row names it one lower.
void renumber_rows_after(int32_t row, t_sheet_result* layout)
{
    bool layout_listed = false;
    if (g_project->rectangular_results) {
        for (t_list_node* node = g_project->rectangular_results->layouts.head; node; node = node->next) {
            t_sheet_result* listed = static_cast<t_sheet_result*>(node->item);
            if (!listed)
                continue;
            layout_listed = layout_listed || listed == layout;
            for (int32_t j = 0; j < listed->num_pieces; j++)
                if (listed->pieces[j].row_index > row)
                    listed->pieces[j].row_index--;
        }
    }
    if (!layout_listed)
        for (int32_t j = 0; j < layout->num_pieces; j++)
            if (layout->pieces[j].row_index > row)
                layout->pieces[j].row_index--;
}

// The far corner of a rectangle from its scaled near corner and its size in
// layout units (a corner so far off that the far one leaves the engine's
// range ends at the range's end, where nothing fits).
int32_t far_corner(int32_t start, double size)
{
    const int64_t end = int64_t(start) + scale_to_integer(size, g_layout_view.editor_scale);
    return int32_t(std::min<int64_t>(std::max<int64_t>(end, INT32_MIN), INT32_MAX));
}

// The engine's corners of a piece into a shown piece, with its length and
// width.
void place_shown_piece(t_placed_part& piece, const int32_t box[4])
{
    piece.top_x = from_engine(box[0]);
    piece.top_y = from_engine(box[1]);
    piece.bottom_x = from_engine(box[2]);
    piece.bottom_y = from_engine(box[3]);
    piece.length = from_engine(box[2] - box[0]);
    piece.width = from_engine(box[3] - box[1]);
}

// Loads the layout and removes piece p from the engine's layout (whose
// callback rebuilds the cuts and wastes) and from the shown layout, whose
// last piece takes its place; the covered area and the cost follow. The
// layout stays out of the statistics until the caller puts it back.
bool take_out(t_sheet_result* layout, int32_t p, t_placed_part& removed)
{
    if (!layout || p < 0 || p >= layout->num_pieces || !load_with_part(layout, t_part()))
        return false;
    g_layout_editor->remove_piece(p);
    removed = layout->pieces[p];
    const int32_t last = layout->num_pieces - 1;
    if (p != last)
        layout->pieces[p] = layout->pieces[last];
    layout->resize_pieces(last);
    change_covered_area(*layout, t_mixed_number() - removed.length * removed.width);
    return true;
}

// Whether the loaded engine takes a piece of the rectangle (engine units).
bool fits_at(const int32_t target[4])
{
    uint8_t ok = 0;
    g_layout_editor->can_insert_piece(target[0], target[1], target[2], target[3], 0, ok);
    return ok != 0;
}

// Inserts the piece of the rectangle into the loaded engine; on success the
// piece takes the engine's corners and sizes.
bool insert_at(t_sheet_result* layout, const int32_t target[4], uint8_t rotated, t_placed_part& piece)
{
    g_bridge.piece_kind = t_edit_piece::inserted;
    g_bridge.inserted_seen = false;
    int32_t used = -1, waste_a = -1, waste_b = -1, cut_a = -1, cut_b = -1;
    uint8_t ok = 0;
    g_layout_editor->insert_piece(target[0], target[1], target[2], target[3], rotated, 0, -1, used, waste_a, waste_b,
                                  cut_a, cut_b, ok);
    if (!ok || !g_bridge.inserted_seen || g_bridge.loaded != layout)
        return false;
    place_shown_piece(piece, g_bridge.inserted);
    return true;
}

// The inserted piece becomes the layout's last piece, naming the part row;
// the covered area (the size as cut), the cost and the statistics follow.
void append_shown_piece(t_sheet_result* layout, const t_placed_part& piece, int32_t row)
{
    const int32_t n = layout->num_pieces;
    layout->resize_pieces(n + 1);
    layout->pieces[n] = piece;
    layout->pieces[n].row_index = row;
    change_covered_area(*layout, piece.length * piece.width);
    put_back_into_statistics(layout);
}

} // namespace

bool load_layout_into_editor(t_sheet_result* layout) { return load_with_part(layout, t_part()); }

void on_layout_changed(int64_t user_data)
{
    t_sheet_result* layout = reinterpret_cast<t_sheet_result*>(static_cast<intptr_t>(user_data));
    if (!layout || !g_project || !g_layout_editor || !g_project->technical_parameters)
        return;
    const t_layout_editor_engine& engine = *g_layout_editor;
    if (!g_bridge.out_of_statistics) {
        g_project->rectangular_material_statistics.remove_sheet_result(*layout);
        g_bridge.out_of_statistics = true;
    }

    // Cuts.
    const int32_t num_cuts = engine.get_number_of_cuts();
    layout->resize_cuts(0);
    layout->resize_cuts(num_cuts);
    layout->cut_length = 0;
    for (int32_t i = 0; i < num_cuts; i++) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, thickness = 0;
        engine.get_cut(i, x1, y1, x2, y2, thickness);
        t_cut& cut = layout->cuts[i];
        cut.top_x = from_engine(x1);
        cut.top_y = from_engine(y1);
        cut.bottom_x = from_engine(x2);
        cut.bottom_y = from_engine(y2);
        cut.thickness = from_engine(thickness);
        cut.level = 0;
        layout->cut_length += (cut.bottom_y - cut.top_y) + (cut.bottom_x - cut.top_x);
    }

    // The piece of the edit: a moved piece keeps its place in the shown
    // layout and takes the position of the engine's last piece; an inserted
    // one is written once the insertion has succeeded.
    const int32_t last = engine.get_number_of_pieces() - 1;
    if (last >= 0 && g_bridge.piece_kind != t_edit_piece::none) {
        int32_t box[4] = {0, 0, 0, 0};
        uint8_t rotated = 0;
        int64_t user = 0;
        engine.get_piece(last, box[0], box[1], box[2], box[3], rotated, user);
        if (g_bridge.piece_kind == t_edit_piece::inserted) {
            for (int k = 0; k < 4; k++)
                g_bridge.inserted[k] = box[k];
            g_bridge.inserted_seen = true;
        } else if (g_bridge.piece_index >= 0 && g_bridge.piece_index < layout->num_pieces) {
            place_shown_piece(layout->pieces[g_bridge.piece_index], box);
        }
    }

    // Wastes, within the usable area as the run reports them (the engine's
    // wastes may cover a trim where they reach the sheet's edge), with their
    // total and the area of those below the minimal useful size.
    int32_t sheet_length = 0, sheet_width = 0;
    t_sheet_trim trim;
    engine.get_sheet(sheet_length, sheet_width, trim.top_thick, trim.left_thick, trim.bottom_thick,
                     trim.right_thick);
    std::vector<std::array<int32_t, 4>> kept;
    for (int32_t i = 0; i < engine.get_number_of_wastes(); i++) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        engine.get_waste(i, x1, y1, x2, y2);
        clip_to_usable_area(x1, y1, x2, y2, sheet_length, sheet_width, trim);
        if (x2 > x1 && y2 > y1)
            kept.push_back({x1, y1, x2, y2});
    }
    const t_mixed_number& minimal_useful = g_project->technical_parameters->rectangular.minimal_useful_size;
    layout->garbage_waste = 0;
    layout->waste_surface = 0;
    const int32_t num_wastes = int32_t(kept.size());
    layout->resize_wastes(0);
    layout->resize_wastes(num_wastes);
    for (int32_t i = 0; i < num_wastes; i++) {
        const int32_t x1 = kept[i][0], y1 = kept[i][1], x2 = kept[i][2], y2 = kept[i][3];
        t_waste& waste = layout->wastes[i];
        waste.top_x = from_engine(x1);
        waste.top_y = from_engine(y1);
        waste.bottom_x = from_engine(x2);
        waste.bottom_y = from_engine(y2);
        waste.width = from_engine(y2 - y1);
        waste.length = from_engine(x2 - x1);
        const t_mixed_number area = waste.length * waste.width;
        layout->waste_surface += area;
        const double length = waste.length.to_double();
        const double width = waste.width.to_double();
        const double m = minimal_useful.to_double();
        if (length < m - 1e-6 || width < m - 1e-6)
            layout->garbage_waste += area;
    }
}

bool take_piece_from_layout(t_sheet_result* layout, int32_t index, t_placed_part& piece)
{
    if (!take_out(layout, index, piece))
        return false;
    put_back_into_statistics(layout);
    return true;
}

int32_t remove_piece_from_layout(t_sheet_result* layout, int32_t& quantity)
{
    t_placed_part removed;
    if (!take_out(layout, g_layout_view.clicked_piece_index, removed))
        return -1;

    // The part loses the layout's quantity; a row the parts list does not
    // have is left alone.
    t_parts_list& parts = *g_project->parts;
    int32_t row = removed.row_index;
    if (row >= 0 && row < parts.count) {
        t_part& part = parts.items[row];
        part.quantity -= layout->quantity;
        parts.saved = 0;
        if (part.quantity <= 0) {
            quantity = 0;
            parts.remove_at(row);
            renumber_rows_after(row, layout);
        } else {
            quantity = part.quantity;
        }
    } else {
        row = -1;
    }

    put_back_into_statistics(layout);
    clear_clicked();
    return row;
}

int32_t insert_piece_into_layout(t_sheet_result* layout, t_part& part, int32_t& row)
{
    if (!layout)
        return insert_piece_does_not_fit;
    part.quantity = layout->quantity;
    part.material = layout->board.material;
    part.grain = layout->board.grain;
    if (!load_with_part(layout, part)) {
        clear_clicked();
        return insert_piece_not_scalable;
    }

    const int32_t w = g_layout_view.clicked_waste_index;
    if (w < 0 || w >= layout->num_wastes)
        return insert_piece_does_not_fit;
    // The size cut from the sheet: the part less its edge bands, plus its
    // grinding, as the run cuts it.
    const t_rectangular_parameters& r = g_project->technical_parameters->rectangular;
    t_mixed_number length = part.length;
    t_mixed_number width = part.width;
    if (r.subtract_band_thickness_from_part_size) {
        length -= part.edge_band.left_thick + part.edge_band.right_thick;
        width -= part.edge_band.top_thick + part.edge_band.bottom_thick;
    }
    if (r.add_grinding_thickness_to_part_size) {
        length += part.grinding.left + part.grinding.right;
        width += part.grinding.top + part.grinding.bottom;
    }
    const t_mixed_number& x0 = layout->wastes[w].top_x;
    const t_mixed_number& y0 = layout->wastes[w].top_y;
    // Rounded as the layout was loaded, so that the corner of the waste is
    // the corner the engine holds.
    const int32_t target[4] = {to_engine(x0), to_engine(y0), to_engine(x0 + length), to_engine(y0 + width)};
    if (!fits_at(target))
        return insert_piece_does_not_fit;
    if (g_layout_editor->get_insert_mode() != 0)
        return insert_piece_mode_refused;

    t_placed_part piece;
    piece.color = part.color;
    piece.label = part.label;
    if (!insert_at(layout, target, 0, piece)) {
        put_back_into_statistics(layout);
        return insert_piece_does_not_fit;
    }
    // Only now the parts list and the shown pieces change.
    row = g_project->parts->add_or_merge(part, layout->quantity);
    append_shown_piece(layout, piece, row);
    clear_clicked();
    return insert_piece_done;
}

int32_t put_piece_into_layout(t_sheet_result* layout, t_placed_part& piece, int32_t pixel_x, int32_t pixel_y)
{
    if (!layout)
        return insert_piece_does_not_fit;
    // The factor must serve the piece's own sizes as well.
    t_part sizes;
    sizes.length = piece.length;
    sizes.width = piece.width;
    if (!load_with_part(layout, sizes)) {
        clear_clicked();
        return insert_piece_not_scalable;
    }
    const double x0 = pixel_to_model_x(g_layout_view.origin_x, pixel_x, g_layout_view.scale);
    const double y0 =
        pixel_to_model_y(g_layout_view.origin_y, 1, pixel_y, layout->board.width.to_double(), g_layout_view.scale);
    const double s = g_layout_view.editor_scale;
    const int32_t ex0 = scale_to_integer(x0, s);
    const int32_t ey0 = scale_to_integer(y0, s);
    // The piece's own size exactly, from the scaled point.
    int32_t target[4] = {ex0, ey0, far_corner(ex0, piece.length.to_double()), far_corner(ey0, piece.width.to_double())};
    if (!fits_at(target)) {
        // Turned, where the piece may turn.
        const bool grain_holds = piece.allow_rotation != 1 && piece.grain > 0 && layout->board.grain > 0;
        if (grain_holds)
            return insert_piece_does_not_fit;
        piece.manually_rotated = int8_t(piece.manually_rotated ? 0 : 1);
        target[2] = far_corner(ex0, piece.width.to_double());
        target[3] = far_corner(ey0, piece.length.to_double());
        if (!fits_at(target))
            return insert_piece_does_not_fit;
    }
    if (g_layout_editor->get_insert_mode() != 0)
        return insert_piece_mode_refused;

    // The piece keeps what it is (part row, label, colour, bands, ...); a
    // turn made here goes into its rotated flag, as a drop does.
    t_placed_part shown = piece;
    shown.rotated = int8_t((piece.rotated + piece.manually_rotated) % 2);
    shown.manually_rotated = 0;
    if (!insert_at(layout, target, uint8_t(shown.rotated), shown)) {
        put_back_into_statistics(layout);
        return insert_piece_does_not_fit;
    }
    append_shown_piece(layout, shown, piece.row_index);
    clear_clicked();
    return insert_piece_done;
}

void ask_cut_commands(t_sheet_result* layout, int32_t cut_index, double x, double y, uint8_t& can_delete,
                      uint8_t& can_change_direction)
{
    can_delete = 0;
    can_change_direction = 0;
    if (!load_layout_into_editor(layout))
        return;
    g_layout_editor->can_delete_cut(cut_index, can_delete);
    if (can_delete)
        return;
    g_bridge.click_cut = cut_index;
    g_bridge.click_x = scale_to_integer(x, g_layout_view.editor_scale);
    g_bridge.click_y = scale_to_integer(y, g_layout_view.editor_scale);
    g_layout_editor->can_change_cut_direction(cut_index, g_bridge.click_x, g_bridge.click_y, can_change_direction);
}

void delete_clicked_cut(t_sheet_result* layout)
{
    if (!editing_possible(layout) || g_bridge.loaded != layout)
        return;
    g_bridge.piece_kind = t_edit_piece::none;
    g_layout_editor->delete_cut(g_layout_view.clicked_cut_index);
    put_back_into_statistics(layout);
}

void change_clicked_cut_direction(t_sheet_result* layout)
{
    if (!editing_possible(layout) || g_bridge.loaded != layout || g_bridge.click_cut < 0)
        return;
    g_bridge.piece_kind = t_edit_piece::none;
    uint8_t result = 0;
    g_layout_editor->change_cut_direction(g_bridge.click_cut, g_bridge.click_x, g_bridge.click_y, result);
    put_back_into_statistics(layout);
}

bool begin_piece_drag(t_sheet_result* layout, int32_t piece_index)
{
    g_bridge.drag_piece = -1;
    if (!layout || piece_index < 0 || piece_index >= layout->num_pieces || !load_layout_into_editor(layout))
        return false;
    g_bridge.drag_piece = piece_index;
    return true;
}

bool drop_dragged_piece(t_sheet_result* layout, double x1, double y1, double x2, double y2, uint8_t rotated)
{
    const int32_t p = g_bridge.drag_piece;
    g_bridge.drag_piece = -1;
    if (!editing_possible(layout) || g_bridge.loaded != layout || p < 0 || p >= layout->num_pieces)
        return false;
    // The corner is rounded to the engine's units; the size is the piece's
    // own (rounding both corners could make the piece one unit longer).
    const double s = g_layout_view.editor_scale;
    const int32_t ex1 = scale_to_integer(x1, s);
    const int32_t ey1 = scale_to_integer(y1, s);
    const int32_t ex2 = far_corner(ex1, x2 - x1);
    const int32_t ey2 = far_corner(ey1, y2 - y1);
    g_bridge.piece_kind = t_edit_piece::moved;
    g_bridge.piece_index = p;
    uint8_t ok = 0;
    g_layout_editor->move_piece(p, ex1, ey1, ex2, ey2, rotated, 0, ok);
    if (ok)
        layout->pieces[p].rotated = int8_t(rotated);
    put_back_into_statistics(layout);
    return ok != 0;
}
