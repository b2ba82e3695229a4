// The main window shown: labels, arrangement, view options and, at the first
// showing, the grids and results from the project; the panel sizes restored
// once the window is maximised.

#include "app/main_trvl_window.h"
#include "data/interface_settings.h"
#include "drawing/layout_view.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "gui/parts_grid.h"
#include "gui/stock_grid.h"
#include "project/cutting_project.h"

void t_main_trvl_window::apply_view_settings(const t_interface_settings_data& settings)
{
    const t_show_info_2d& shown = settings.show_info_2d;
    show_sizes_check_box->SetValue(shown.show_part_size_2d != 0);
    show_labels_check_box->SetValue(shown.show_part_label_2d != 0);
    show_waste_sizes_check_box->SetValue(shown.show_waste_size_2d != 0);
    show_colors_check_box->SetValue(shown.show_color_pieces_2d != 0);
    move_piece_check_box->SetValue(settings.move_pieces != 0);
    group_layouts_check_box->SetValue(settings.group_similar_layout != 0);
    show_customers_check_box->SetValue(shown.show_customer_name_2d != 0);

    wxFont font;
    font_info_to_wx_font(font, settings.font_grid);
    for (wxGrid* grid : {static_cast<wxGrid*>(parts_grid), static_cast<wxGrid*>(stock_grid)}) {
        if (font.IsOk()) {
            grid->SetLabelFont(font);
            grid->SetDefaultCellFont(font);
        }
        grid->AutoSizeRows(false);
    }
}

void t_main_trvl_window::on_main_window_show(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    relabel_main_window(this);
    parts_grid->apply_column_widths();
    stock_grid->apply_column_widths();

    const int two_pages = g_interface_settings.layout != nullptr ? g_interface_settings.layout->two_panels : 0;
    two_panels_check_box->SetValue(two_pages == 1);
    apply_two_panels(two_pages == 1 ? 1 : 0);
    apply_view_settings(g_interface_settings.settings);

    // The grids are filled from the project once: a later showing must not
    // drop what the user typed since.
    if (grids_filled)
        return;
    grids_filled = true;

    parts_grid->clear_cells();
    parts_grid->list_to_grid(*g_project->parts);
    stock_grid->clear_cells();
    stock_grid->list_to_grid(*g_project->stock);
    parts_grid->modified = g_project->parts->count > 0 ? 1 : 0;
    stock_grid->modified = 0;

    refresh_results();
    update_result_buttons();
    save_parts_button->Enable(parts_grid->modified != 0);
}

void t_main_trvl_window::on_first_size(wxSizeEvent& event)
{
    event.Skip();
    if (panel_sizes_restored || !IsMaximized() || g_interface_settings.layout == nullptr)
        return;
    panel_sizes_restored = true;
    const t_interface_layout& layout = *g_interface_settings.layout;
    // The splitters take their new sizes first: a sash beyond a splitter's
    // old size would be cut back to it.
    Layout();
    data_panel->SetSize(-1, -1, layout.BasicDataWidth, -1, wxSIZE_USE_EXISTING);
    data_splitter->SetSashPosition(layout.PartsPanelHeight);
    if (layout.two_panels == 0)
        main_splitter->SetSashPosition(layout.BasicDataWidth);
}
