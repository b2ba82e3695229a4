#include "editing/editing_bridge.h"

#include "data/part.h"
#include "data/parts_list.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/technical_parameters.h"
#include "drawing/layout_view.h"
#include "editing/layout_editor_engine.h"
#include "project/cutting_project.h"
#include "project/sheet_run.h"
#include "project/integer_multiplier.h"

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
    engine.set_sheet(to_engine(layout->board.length), to_engine(layout->board.width), 0, 0, 0, 0);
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

// Computes the factor for the layout and a part about to go in, then loads.
bool load_with_part(t_sheet_result* layout, const t_part& part)
{
    if (!editing_possible(layout))
        return false;
    double multiplier = 1.0;
    int32_t digits = 0;
    t_mixed_number failed;
    if (!compute_layout_integer_multiplier(*layout, part, *g_project->technical_parameters, multiplier, digits,
                                           failed))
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

// area_covered moves by delta; waste_surface the other way, and the cost
// follows the run's rule.
void change_covered_area(t_sheet_result& layout, const t_mixed_number& delta)
{
    layout.area_covered += delta;
    layout.waste_surface -= delta;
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
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        uint8_t rotated = 0;
        int64_t user = 0;
        engine.get_piece(last, x1, y1, x2, y2, rotated, user);
        if (g_bridge.piece_kind == t_edit_piece::inserted) {
            g_bridge.inserted[0] = x1;
            g_bridge.inserted[1] = y1;
            g_bridge.inserted[2] = x2;
            g_bridge.inserted[3] = y2;
            g_bridge.inserted_seen = true;
        } else if (g_bridge.piece_index >= 0 && g_bridge.piece_index < layout->num_pieces) {
            t_placed_part& piece = layout->pieces[g_bridge.piece_index];
            piece.top_x = divided(x1);
            piece.top_y = divided(y1);
            piece.bottom_x = divided(x2);
            piece.bottom_y = divided(y2);
            if (fraction_form()) {
                piece.top_x = finished(piece.top_x);
                piece.top_y = finished(piece.top_y);
                piece.bottom_x = finished(piece.bottom_x);
                piece.bottom_y = finished(piece.bottom_y);
            }
            piece.length = finished(divided(x2 - x1));
            piece.width = finished(divided(y2 - y1));
        }
    }

    // Wastes, with the area of those below the minimal useful size.
    const t_mixed_number& minimal_useful = g_project->technical_parameters->rectangular.minimal_useful_size;
    layout->garbage_waste = 0;
    const int32_t num_wastes = engine.get_number_of_wastes();
    layout->resize_wastes(0);
    layout->resize_wastes(num_wastes);
    for (int32_t i = 0; i < num_wastes; i++) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        engine.get_waste(i, x1, y1, x2, y2);
        t_waste& waste = layout->wastes[i];
        waste.top_x = divided(x1);
        waste.top_y = divided(y1);
        waste.bottom_x = divided(x2);
        waste.bottom_y = divided(y2);
        waste.width = divided(y2 - y1);
        waste.length = divided(x2 - x1);
        if (fraction_form()) {
            waste.top_x = finished(waste.top_x);
            waste.top_y = finished(waste.top_y);
            waste.bottom_x = finished(waste.bottom_x);
            waste.bottom_y = finished(waste.bottom_y);
            waste.width = finished(waste.width);
            waste.length = finished(waste.length);
        }
        const double length = waste.length.to_double();
        const double width = waste.width.to_double();
        const double m = minimal_useful.to_double();
        if (length < m - 1e-6 || width < m - 1e-6)
            layout->garbage_waste += waste.length * waste.width;
    }
}

int32_t remove_piece_from_layout(t_sheet_result* layout, int32_t& quantity)
{
    if (!layout)
        return -1;
    const int32_t p = g_layout_view.clicked_piece_index;
    if (p < 0 || p >= layout->num_pieces || !load_layout_into_editor(layout))
        return -1;
    g_layout_editor->remove_piece(p);

    // The part loses the layout's quantity; a row the parts list does not
    // have is left alone.
    t_parts_list& parts = *g_project->parts;
    int32_t row = layout->pieces[p].row_index;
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

    // The removed piece leaves the shown layout; the last one takes its place.
    const t_placed_part removed = layout->pieces[p];
    const int32_t last = layout->num_pieces - 1;
    if (p != last)
        layout->pieces[p] = layout->pieces[last];
    layout->resize_pieces(last);
    change_covered_area(*layout, t_mixed_number() - removed.length * removed.width);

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
    const int32_t ex0 = to_engine(x0);
    const int32_t ey0 = to_engine(y0);
    const int32_t ex1 = to_engine(x0 + length);
    const int32_t ey1 = to_engine(y0 + width);

    t_layout_editor_engine& engine = *g_layout_editor;
    uint8_t ok = 0;
    engine.can_insert_piece(ex0, ey0, ex1, ey1, 0, ok);
    if (!ok)
        return insert_piece_does_not_fit;
    if (engine.get_insert_mode() != 0)
        return insert_piece_mode_refused;

    g_bridge.piece_kind = t_edit_piece::inserted;
    g_bridge.inserted_seen = false;
    int32_t used = -1, waste_a = -1, waste_b = -1, cut_a = -1, cut_b = -1;
    engine.insert_piece(ex0, ey0, ex1, ey1, 0, 0, -1, used, waste_a, waste_b, cut_a, cut_b, ok);
    if (!ok || !g_bridge.inserted_seen) {
        put_back_into_statistics(layout);
        return insert_piece_does_not_fit;
    }

    // Only now the parts list and the shown pieces change.
    row = g_project->parts->add_or_merge(part, layout->quantity);
    const int32_t n = layout->num_pieces;
    layout->resize_pieces(n + 1);
    t_placed_part& piece = layout->pieces[n];
    piece.top_x = divided(g_bridge.inserted[0]);
    piece.top_y = divided(g_bridge.inserted[1]);
    piece.bottom_x = divided(g_bridge.inserted[2]);
    piece.bottom_y = divided(g_bridge.inserted[3]);
    if (fraction_form()) {
        piece.top_x = finished(piece.top_x);
        piece.top_y = finished(piece.top_y);
        piece.bottom_x = finished(piece.bottom_x);
        piece.bottom_y = finished(piece.bottom_y);
    }
    piece.length = finished(divided(g_bridge.inserted[2] - g_bridge.inserted[0]));
    piece.width = finished(divided(g_bridge.inserted[3] - g_bridge.inserted[1]));
    piece.rotated = 0;
    piece.color = part.color;
    piece.label = part.label;
    piece.row_index = row;
    change_covered_area(*layout, part.length * part.width);

    put_back_into_statistics(layout);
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
    const double s = g_layout_view.editor_scale;
    g_bridge.piece_kind = t_edit_piece::moved;
    g_bridge.piece_index = p;
    uint8_t ok = 0;
    g_layout_editor->move_piece(p, scale_to_integer(x1, s), scale_to_integer(y1, s), scale_to_integer(x2, s),
                                scale_to_integer(y2, s), rotated, 0, ok);
    if (ok)
        layout->pieces[p].rotated = int8_t(rotated);
    put_back_into_statistics(layout);
    return ok != 0;
}
