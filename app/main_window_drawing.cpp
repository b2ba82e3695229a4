// The drawing window's mouse and keys, its popup menu commands and the view
// options of the results page: zoom and pan, the mouse position in layout
// units, and the hand edits of the shown layout (dragging a piece with a
// quarter turn, deleting and inserting pieces, deleting and turning cuts)
// through the editing bridge.

#include <cstdlib>
#include <vector>

#include <wx/dcclient.h>

#include "app/main_trvl_window.h"
#include "app/main_window_drawing.h"
#include "app/ui_hooks.h"
#include "data/interface_settings.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "drawing/pixel_to_model.h"
#include "editing/editing_bridge.h"
#include "gui/grid_cell_table.h"
#include "gui/grid_model/grid_rows.h"
#include "gui/insert_piece_window.h"
#include "gui/parts_grid.h"
#include "project/cutting_project.h"

namespace {

// A right click this many pixels or more beside a cut misses it.
constexpr int cut_hit_distance = 6;

// True only with a project whose rectangular results hold at least one layout; every mouse handler
// except motion and capture loss returns early without one.
bool has_layouts()
{
    return g_project != nullptr && g_project->rectangular_results != nullptr &&
           g_project->rectangular_results->count() > 0;
}

// The Move pieces setting picks what the left button does on the drawing: off, it pans the view;
// on, it drags a piece, and right clicks open the edit menus.
bool move_pieces_on() { return g_interface_settings.settings.move_pieces != 0; }

// Hand edits: no run, 2-D layouts not read from a project file, the shown
// one not accepted, the guillotine engine.
bool editing_allowed()
{
    const t_sheet_result* layout = g_layout_view.current_layout;
    // The checks run left to right and stop at the first false one, so `g_project` has been tested
    // non-null inside has_layouts before its technical parameters are read.
    return !main_window_run_active() && has_layouts() && g_layout_view.results_from_file == 0 && layout != nullptr &&
           layout->accepted == 0 && g_project->technical_parameters != nullptr &&
           g_project->technical_parameters->rectangular.which_optimization_engine == 0;
}

// The board width is handed to both y conversions, so pixel_y and layout_y map the same layout
// with the same extent.
double board_width(const t_sheet_result& layout) { return layout.board.width.to_double(); }

int pixel_x(const t_mixed_number& x)
{
    // A layout x becomes a pixel through the view's origin and scale, with no further offset.
    return model_to_screen_x(g_layout_view.origin_x, 0, x.to_double(), g_layout_view.scale);
}

int pixel_y(const t_sheet_result& layout, const t_mixed_number& y)
{
    return model_to_screen_y(g_layout_view.origin_y, 0, true, y.to_double(), g_layout_view.scale,
                             board_width(layout));
}

double layout_x(int px) { return pixel_to_model_x(g_layout_view.origin_x, px, g_layout_view.scale); }

double layout_y(const t_sheet_result& layout, int py)
{
    return pixel_to_model_y(g_layout_view.origin_y, 1, py, board_width(layout), g_layout_view.scale);
}

// Strictly inside the drawn rectangle (a click on its edge misses).
template <typename Rectangle>
bool holds(const t_sheet_result& layout, const Rectangle& item, const wxPoint& point)
{
    // In pixels a rectangle's bottom_y lies above its top_y, so the y test runs from
    // pixel_y(bottom_y) down to pixel_y(top_y). Example: top_x at pixel 30 and bottom_x at pixel
    // 50; a click at x 30 misses and one at x 31 hits.
    return pixel_x(item.top_x) < point.x && point.x < pixel_x(item.bottom_x) &&
           pixel_y(layout, item.bottom_y) < point.y && point.y < pixel_y(layout, item.top_y);
}

template <typename Rectangle>
int first_holding(const t_sheet_result& layout, const Rectangle* items, int32_t count, const wxPoint& point)
{
    // Items are tried in array order, so where rectangles overlap the lower index wins; a count of
    // 0 gives -1.
    for (int32_t i = 0; i < count; ++i)
        if (holds(layout, items[i], point))
            return i;
    return -1;
}

int first_cut_hit(const t_sheet_result& layout, const wxPoint& point)
{
    // A cut whose ends fall on one pixel row counts as horizontal; any other cut is taken as
    // vertical, with its bottom end above its top end in pixels. Example: a horizontal cut on
    // pixel row 100 from x 20 to x 80 is hit at (50, 105) and missed at (50, 106), since |106 -
    // 100| is not below 6.
    for (int32_t i = 0; i < layout.num_cuts; ++i) {
        const t_cut& cut = layout.cuts[i];
        const int sx1 = pixel_x(cut.top_x);
        const int sy1 = pixel_y(layout, cut.top_y);
        const int sx2 = pixel_x(cut.bottom_x);
        const int sy2 = pixel_y(layout, cut.bottom_y);
        const bool hit = sy1 == sy2 ? sx1 < point.x && point.x < sx2 && std::abs(point.y - sy1) < cut_hit_distance
                                    : sy2 < point.y && point.y < sy1 && std::abs(point.x - sx1) < cut_hit_distance;
        if (hit)
            return i;
    }
    return -1;
}

// The drag ends: no piece dragged, no quarter turn pending.
void end_drag()
{
    // The pending quarter turn is cleared on the piece itself, so a drag that ends without a drop
    // leaves it unturned.
    if (g_layout_view.dragged_piece != nullptr)
        g_layout_view.dragged_piece->manually_rotated = 0;
    g_layout_view.dragged_piece = nullptr;
    g_layout_view.dragged_piece_index = -1;
}

// A quarter turn of the dragged piece, unless piece and board both have
// grain. True when it turned.
bool turn_dragged_piece()
{
    // The turn flips manually_rotated between 0 and 1, so a second turn undoes the first; it is
    // refused only when both piece and board have grain.
    t_placed_part* piece = g_layout_view.dragged_piece;
    const t_sheet_result* layout = g_layout_view.current_layout;
    if (piece == nullptr || layout == nullptr || (piece->grain != 0 && layout->board.grain != 0))
        return false;
    piece->manually_rotated = piece->manually_rotated != 0 ? 0 : 1;
    return true;
}

// The grid row of parts list position k: the k-th filled row; -1 when none.
int grid_row_of_position(const std::vector<int>& rows, int32_t position)
{
    // Example: filled rows {0, 2, 5}; position 1 gives row 2, and position 3 or -1 gives -1.
    return position >= 0 && position < int32_t(rows.size()) ? rows[position] : -1;
}

// The row that takes a part appended to the parts list: the first empty row
// after the last filled one, a new row when there is none.
int row_after_filled_rows(t_parts_grid& grid, const std::vector<int>& rows)
{
    // A row counts as empty when both its length and width cells are blank once trimmed. Example:
    // filled rows {0, 2, 5} in an 8-row grid: rows 6 and 7 are tried, and if both hold text, row 8
    // is appended and returned.
    t_grid_cell_table table(grid);
    const t_grid_columns columns = grid.columns();
    for (int row = rows.empty() ? 0 : rows.back() + 1; row < grid.GetNumberRows(); ++row)
        if (trimmed_cell(table, row, columns.length).empty() && trimmed_cell(table, row, columns.width).empty())
            return row;
    grid.AppendRows(1);
    return grid.GetNumberRows() - 1;
}

void parts_changed(t_main_trvl_window& window)
{
    // The modified flag makes the close step ask whether to save the parts.
    window.parts_grid->modified = 1;
    window.save_parts_button->Enable(true);
}

}  // namespace

bool main_window_run_active() { return g_project != nullptr && g_project->is_run_active(); }

namespace {

// The display list of the shown layout built afresh, fitted anew to the
// window when `refit` is set.
void build_shown_layout(t_main_trvl_window& window, bool refit)
{
    // The display list is cleared first, so with no layout shown the window still repaints, with
    // nothing drawn.
    g_layout_view.drawing.clear();
    const t_sheet_result* layout = g_layout_view.current_layout;
    if (layout != nullptr) {
        const wxSize area = window.drawing_window->GetClientSize();
        const t_interface_settings_data& settings = g_interface_settings.settings;
        build_layout_drawing(*layout, g_layout_view.drawing, settings);
        if (refit) {
            // The fit scale is recomputed for the current window size, and the scale then follows
            // the zoom step as zoom / zoom_base times the fit; with zoom equal to zoom_base the
            // scale is the fit scale. A zoom_base of 0 leaves the scale unchanged instead of
            // dividing by zero.
            fit_drawing_scale(area.GetWidth(), area.GetHeight(), g_text_line_height, g_layout_view.fit_scale,
                              g_layout_view.drawing);
            if (g_layout_view.zoom_base != 0)
                g_layout_view.scale = g_layout_view.zoom * g_layout_view.fit_scale / g_layout_view.zoom_base;
        }
        wxClientDC dc(window.drawing_window);
        // The texts get the same zoom ratio as the drawing, or 1.0 when zoom_base is 0.
        const double zoom_ratio = g_layout_view.zoom_base != 0
                                      ? double(g_layout_view.zoom) / double(g_layout_view.zoom_base)
                                      : 1.0;
        add_layout_texts(dc, *layout, g_layout_view.drawing, settings, settings.font, area.GetWidth(), zoom_ratio, 1.0,
                         area.GetHeight(), g_text_line_height);
    }
    // Refresh(false) repaints without erasing the background first.
    window.drawing_window->Refresh(false);
}

}  // namespace

// Rebuilding keeps the current scale, zoom and origin; only refit_shown_layout fits the drawing to
// the window again.
void rebuild_shown_layout(t_main_trvl_window& window) { build_shown_layout(window, false); }

void refit_shown_layout(t_main_trvl_window& window, int32_t margin_change)
{
    // Origin and pan base shift together, so a pan that starts afterwards continues from the
    // shifted origin. Example: a margin change of 2 moves an origin of (14, 14) to (16, 16).
    g_layout_view.origin_x += margin_change;
    g_layout_view.origin_y += margin_change;
    window.pan_base += wxPoint(margin_change, margin_change);
    build_shown_layout(window, true);
}

void t_main_trvl_window::on_show_sizes_clicked(wxCommandEvent&)
{
    // Each view option is stored in the settings even with no layout shown, so the next layout
    // shown is drawn with it.
    g_interface_settings.settings.show_info_2d.show_part_size_2d = show_sizes_check_box->GetValue() ? 1 : 0;
    if (g_layout_view.current_layout != nullptr)
        rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_show_waste_sizes_clicked(wxCommandEvent&)
{
    g_interface_settings.settings.show_info_2d.show_waste_size_2d = show_waste_sizes_check_box->GetValue() ? 1 : 0;
    if (g_layout_view.current_layout != nullptr)
        rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_show_labels_clicked(wxCommandEvent&)
{
    g_interface_settings.settings.show_info_2d.show_part_label_2d = show_labels_check_box->GetValue() ? 1 : 0;
    if (g_layout_view.current_layout != nullptr)
        rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_show_customers_clicked(wxCommandEvent&)
{
    g_interface_settings.settings.show_info_2d.show_customer_name_2d = show_customers_check_box->GetValue() ? 1 : 0;
    if (g_layout_view.current_layout != nullptr)
        rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_show_colors_clicked(wxCommandEvent&)
{
    g_interface_settings.settings.show_info_2d.show_color_pieces_2d = show_colors_check_box->GetValue() ? 1 : 0;
    if (g_layout_view.current_layout != nullptr)
        rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_original_clicked(wxCommandEvent&)
{
    // The view returns to the fitted state with the text line height as margin; pan_base takes the
    // same point so the next pan starts from it. Only a repaint follows: the display list is not
    // rebuilt.
    g_layout_view.zoom = g_layout_view.zoom_base;
    g_layout_view.origin_x = g_text_line_height;
    g_layout_view.origin_y = g_text_line_height;
    pan_base = wxPoint(g_text_line_height, g_text_line_height);
    g_layout_view.scale = g_layout_view.fit_scale;
    drawing_window->Refresh(false);
}

void t_main_trvl_window::on_move_piece_clicked(wxCommandEvent& event)
{
    // Switching modes also resets the view, so an offset panned in one mode does not carry over.
    g_interface_settings.settings.move_pieces = move_piece_check_box->GetValue() ? 1 : 0;
    on_original_clicked(event);
}

void t_main_trvl_window::on_delete_piece_clicked(wxCommandEvent&)
{
    t_sheet_result* layout = g_layout_view.current_layout;
    if (!editing_allowed() || layout == nullptr)
        return;
    // The grid rows as they stand for the parts list before the removal.
    t_grid_cell_table table(*parts_grid);
    const t_grid_columns columns = parts_grid->columns();
    // The filled rows are read before the removal, so the position that comes back still indexes
    // them.
    const std::vector<int> rows = item_rows(table, columns);
    int32_t quantity = 0;
    const int32_t position = remove_piece_from_layout(layout, quantity);
    const int row = grid_row_of_position(rows, position);
    if (row >= 0) {
        // A remaining quantity of 0 or less removes the part's row; otherwise the row keeps the
        // new count. With no matching row the grid stays as it is, but the layout is still
        // redrawn.
        if (quantity <= 0)
            parts_grid->DeleteRows(row, 1);
        else
            parts_grid->SetCellValue(row, columns.quantity, wxString::Format(wxT("%d"), int(quantity)));
        parts_changed(*this);
    }
    rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_insert_piece_clicked(wxCommandEvent&)
{
    t_sheet_result* layout = g_layout_view.current_layout;
    if (!editing_allowed() || layout == nullptr)
        return;
    // The insert dialog is made on first use and reused after that; its fields are cleared before
    // each showing.
    if (g_insert_piece_window == nullptr)
        g_insert_piece_window = new t_insert_piece_window(g_main_window, wxT("Insert piece"), wxPoint(50, 50),
                                                          wxSize(450, 340));
    g_insert_piece_window->Centre();
    g_insert_piece_window->clear_values();
    if (g_insert_piece_window->ShowModal() != wxID_OK)
        return;
    t_part part;
    g_insert_piece_window->get_values(part);

    t_grid_cell_table table(*parts_grid);
    const std::vector<int> rows = item_rows(table, parts_grid->columns());
    int32_t position = -1;
    // The grid takes the part only when the layout accepted it at a known position.
    if (insert_piece_into_layout(layout, part, position) == insert_piece_done && position >= 0) {
        parts_grid->update_row_colours();
        int row = grid_row_of_position(rows, position);
        // A position beyond the filled rows means an appended part, which goes into the first
        // empty row after them.
        if (row < 0)
            row = row_after_filled_rows(*parts_grid, rows);
        parts_grid->add_part_to_row(part, row);
    }
    rebuild_shown_layout(*this);
    parts_changed(*this);
    g_layout_view.clicked_waste_index = -1;
}

void t_main_trvl_window::on_delete_cut_clicked(wxCommandEvent&)
{
    if (!editing_allowed())
        return;
    // The cut acted on is the one the right click chose.
    delete_clicked_cut(g_layout_view.current_layout);
    g_layout_view.clicked_cut_index = -1;
    rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_change_direction_clicked(wxCommandEvent&)
{
    if (!editing_allowed())
        return;
    change_clicked_cut_direction(g_layout_view.current_layout);
    g_layout_view.clicked_cut_index = -1;
    rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_drawing_left_down(wxMouseEvent& event)
{
    // Skip lets the default handling of the click go on even when the drawing ignores it.
    event.Skip();
    if (main_window_run_active() || !has_layouts())
        return;
    press_point = event.GetPosition();
    // In pan mode the mouse is captured so that a drag leaving the window still pans.
    if (!move_pieces_on()) {
        if (!drawing_window->HasCapture())
            drawing_window->CaptureMouse();
        return;
    }
    if (!editing_allowed())
        return;
    t_sheet_result* layout = g_layout_view.current_layout;
    g_layout_view.dragged_piece_index = -1;
    const int index = first_holding(*layout, layout->pieces, layout->num_pieces, press_point);
    // The drag starts only on a piece under the press that the editing bridge lets go.
    if (index < 0 || !begin_piece_drag(layout, index))
        return;
    t_placed_part& piece = layout->pieces[index];
    piece.manually_rotated = 0;
    g_layout_view.dragged_piece = &piece;
    g_layout_view.dragged_piece_index = index;
    // The outline size in pixels is the piece size times the scale, for example a length of 600 at
    // scale 0.5 gives 300 pixels.
    drag_size = wxSize(int(piece.length.to_double() * g_layout_view.scale),
                       int(piece.width.to_double() * g_layout_view.scale));
    // drag_corner is the piece's drawn upper-left corner, its top_x and bottom_y in pixels.
    drag_corner = wxPoint(pixel_x(piece.top_x), pixel_y(*layout, piece.bottom_y));
    drag_point = press_point;
    if (!drawing_window->HasCapture())
        drawing_window->CaptureMouse();
}

void t_main_trvl_window::on_drawing_left_up(wxMouseEvent& event)
{
    event.Skip();
    if (main_window_run_active() || !has_layouts())
        return;
    t_sheet_result* layout = g_layout_view.current_layout;
    t_placed_part* piece = g_layout_view.dragged_piece;
    if (piece != nullptr && layout != nullptr) {
        if (drawing_window->HasCapture())
            drawing_window->ReleaseMouse();
        drawing_window->SetCursor(wxCursor(wxCURSOR_CROSS));
        // The outline's corner as drawn is the upper-left one, the piece's
        // top edge in the layout: the piece goes under the outline.
        const wxPoint corner(last_mouse_point.x + drag_corner.x - press_point.x,
                             last_mouse_point.y + drag_corner.y - press_point.y);
        const bool turned = piece->manually_rotated != 0;
        // A pending quarter turn swaps the piece's extents along x and y.
        const double dx = turned ? piece->width.to_double() : piece->length.to_double();
        const double dy = turned ? piece->length.to_double() : piece->width.to_double();
        const double x1 = layout_x(corner.x);
        const double y2 = layout_y(*layout, corner.y);
        // The final turn is the sum modulo 2: a piece already rotated (1) and turned by hand (1)
        // lands unrotated (0).
        const uint8_t rotated = uint8_t((piece->rotated + piece->manually_rotated) % 2);
        piece->manually_rotated = 0;
        // The layout is rebuilt only when the bridge accepts the drop; either way the drag ends.
        if (drop_dragged_piece(layout, x1, y2 - dy, x1 + dx, y2, rotated))
            rebuild_shown_layout(*this);
        end_drag();
        drawing_window->Refresh(false);
        return;
    }
    if (drawing_window->HasCapture()) {
        const wxPoint release = event.GetPosition();
        // pan_base gathers every pan so that the next one continues from it. Example: pan_base
        // (10, 10), press (100, 100) and release (150, 120) give (60, 30), the origin the last
        // motion set.
        pan_base += release - press_point;
        if (!move_pieces_on())
            drawing_window->ReleaseMouse();
    }
}

void t_main_trvl_window::on_drawing_motion(wxMouseEvent& event)
{
    event.Skip();
    const t_sheet_result* layout = g_layout_view.current_layout;
    if (layout == nullptr || main_window_run_active())
        return;
    const wxPoint point = event.GetPosition();
    // While a piece is dragged only drag_point changes and the window repaints; the layout stays
    // as it is until the drop.
    if (g_layout_view.dragged_piece != nullptr) {
        drag_point = point;
        drawing_window->Refresh(false);
    } else if (!move_pieces_on() && drawing_window->HasCapture() && event.LeftIsDown()) {
        g_layout_view.origin_x = point.x + pan_base.x - press_point.x;
        g_layout_view.origin_y = point.y + pan_base.y - press_point.y;
        drawing_window->Refresh(false);
    }
    // The pointer's place in layout units is shown on every motion, during a drag or a pan as
    // well.
    drawing_info_text->SetLabel(wxString::Format(wxT("(%g; %g)"), layout_x(point.x), layout_y(*layout, point.y)));
    // The last pointer position is where the drop happens on left up and where a change of cut
    // direction takes place.
    last_mouse_point = point;
}

void t_main_trvl_window::on_drawing_mouse_wheel(wxMouseEvent& event)
{
    event.Skip();
    if (move_pieces_on() || main_window_run_active() || !has_layouts())
        return;
    // Each wheel event moves the zoom one step whatever its size, kept within 1 and ten times
    // zoom_base; for zoom_base 4 that is 1 to 40.
    int32_t zoom = g_layout_view.zoom + (event.GetWheelRotation() < 0 ? -1 : 1);
    const int32_t largest = 10 * g_layout_view.zoom_base;
    if (zoom <= 0)
        zoom = 1;
    if (zoom > largest)
        zoom = largest;
    g_layout_view.zoom = zoom;
    if (g_layout_view.zoom_base != 0)
        g_layout_view.scale = zoom * g_layout_view.fit_scale / g_layout_view.zoom_base;
    rebuild_shown_layout(*this);
}

void t_main_trvl_window::on_drawing_right_up(wxMouseEvent& event)
{
    event.Skip();
    if (!editing_allowed())
        return;
    t_sheet_result* layout = g_layout_view.current_layout;
    // During a drag a right click turns the piece a quarter turn and opens no menu.
    if (g_layout_view.dragged_piece != nullptr) {
        if (turn_dragged_piece())
            drawing_window->Refresh(false);
        return;
    }
    if (!move_pieces_on())
        return;
    const wxPoint mouse = event.GetPosition();
    // The clicked indices are cleared first, so a menu command sees only what this click hit.
    g_layout_view.clicked_waste_index = -1;
    g_layout_view.clicked_cut_index = -1;

    // Cuts are tested before wastes and wastes before pieces, so a click near a cut lying over a
    // piece opens the cut's menu.
    const int cut = first_cut_hit(*layout, mouse);
    if (cut >= 0) {
        g_layout_view.clicked_cut_index = cut;
        uint8_t can_delete = 0;
        uint8_t can_change_direction = 0;
        ask_cut_commands(layout, cut, layout_x(mouse.x), layout_y(*layout, mouse.y), can_delete,
                         can_change_direction);
        // When both commands are possible, the delete menu is the one shown.
        if (can_delete != 0) {
            show_popup_menu(drawing_window, cut_menu);
        } else if (can_change_direction != 0) {
            last_mouse_point = mouse;
            show_popup_menu(drawing_window, direction_menu);
        }
        return;
    }
    const int waste = first_holding(*layout, layout->wastes, layout->num_wastes, mouse);
    if (waste >= 0) {
        g_layout_view.clicked_waste_index = waste;
        // The press point keeps the click's place for the menu command that follows.
        press_point = mouse;
        show_popup_menu(drawing_window, waste_menu);
        return;
    }
    g_layout_view.clicked_piece_index = -1;
    const int piece = first_holding(*layout, layout->pieces, layout->num_pieces, mouse);
    if (piece >= 0) {
        g_layout_view.clicked_piece_index = piece;
        press_point = mouse;
        show_popup_menu(drawing_window, piece_menu);
    }
}

void t_main_trvl_window::on_drawing_key_down(wxKeyEvent& event)
{
    // While the worker may still write the results, keys are swallowed.
    if (main_window_run_active() || !has_layouts())
        return;
    // Space turns a piece only during a drag; the key is passed on either way.
    if (event.GetKeyCode() == WXK_SPACE && turn_dragged_piece())
        drawing_window->Refresh(false);
    event.Skip();
}

void t_main_trvl_window::on_drawing_capture_lost(wxMouseCaptureLostEvent&)
{
    // A lost capture during a drag ends it without a drop, so the piece stays where it was.
    if (g_layout_view.dragged_piece == nullptr)
        return;
    drawing_window->Refresh(false);
    drawing_window->SetCursor(wxCursor(wxCURSOR_CROSS));
    end_drag();
}
