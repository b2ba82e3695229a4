// The results page's commands (Accept and Undo Accept, picture, CSV and DXF
// exports, printing, preview, statistics), the adhesive labels and the
// grouping of equal layouts.

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/main_trvl_window.h"
#include "app/file_messages.h"
#include "app/results_command_steps.h"
#include "app/trvl_app.h"
#include "app/ui_hooks.h"
#include "data/interface_settings.h"
#include "drawing/drawing.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/adhesive_labels_window.h"
#include "drawing/drawing_wx/export_dxf_options_window.h"
#include "drawing/drawing_wx/printout_adhesive_labels.h"
#include "drawing/drawing_wx/printout_sheets.h"
#include "drawing/drawing_wx/statistics_trvl_window.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/adhesive_labels.h"
#include "drawing/dxf_writer.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_to_dxf.h"
#include "drawing/layout_view.h"
#include "gui/export_csv_options_window.h"
#include "gui/image_size_window.h"
#include "gui/parts_grid.h"
#include "gui/print_direction_selector_window.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "project/accept_solution.h"
#include "project/cutting_project.h"
#include "project/results_csv.h"

namespace {

// Looks up the numbered interface text and converts its UTF-8 bytes into a wxString.
wxString text_of(int entry) { return wxString::FromUTF8(ui_text(entry)); }

// Gives the null icon while no application icon is set.
const wxIcon& app_icon() { return g_app_icon != nullptr ? *g_app_icon : wxNullIcon; }

// A dialog kept in a global for the run: the global forgets it when the
// dialog goes with the main window.
template <typename Dialog>
Dialog* keep_dialog(Dialog*& global, Dialog* dialog)
{
    // global is a reference to the global pointer itself, so the lambda's reference capture stays
    // valid for the whole run.
    global = dialog;
    dialog->Bind(wxEVT_DESTROY, [&global, dialog](wxWindowDestroyEvent& event) {
        // Only the destruction of this very dialog clears the global, and only while the global
        // still points to it.
        if (event.GetEventObject() == dialog && global == dialog)
            global = nullptr;
        // Skip lets the other destroy handlers run as well.
        event.Skip();
    });
    return dialog;
}

// Zero without a project or a results list, so callers can test the count without null checks.
int layout_count()
{
    return g_project != nullptr && g_project->rectangular_results != nullptr
               ? g_project->rectangular_results->count()
               : 0;
}

// The print direction, asked for every print and preview; -1 when the
// dialog did not end with OK.
int32_t ask_print_direction(wxWindow* parent)
{
    // Rebuilt whenever the destroy handler from keep_dialog has cleared the global.
    if (g_print_direction_selector_window == nullptr)
        keep_dialog(g_print_direction_selector_window,
                    new t_print_direction_selector_window(parent, text_of(238), wxDefaultPosition, wxDefaultSize,
                                                          app_icon()));
    g_print_direction_selector_window->Centre(wxBOTH);
    if (g_print_direction_selector_window->ShowModal() != wxID_OK)
        return -1;
    return g_print_direction_selector_window->get_direction();
}

// The picture of one layout, drawn upright into a bitmap of the given size.
wxBitmap draw_layout_picture(const t_sheet_result& layout, int32_t width, int32_t height)
{
    // Creation fails on sizes below one pixel; the empty bitmap returned then makes the caller's
    // IsOk test fail.
    wxBitmap bitmap;
    if (!bitmap.Create(width, height) || !bitmap.IsOk())
        return wxBitmap();
    wxMemoryDC dc(bitmap);
    // A new bitmap's pixels are undefined, so it is filled white first.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();

    const t_interface_settings_data& settings = g_interface_settings.settings;
    t_drawing drawing;
    build_layout_drawing(layout, drawing, settings);
    double scale = 1.0;
    // The scale is fitted to the bitmap with a margin of one text line height, the same offset
    // passed as origin to render_layout_view below.
    fit_drawing_scale(width, height, g_text_line_height, scale, drawing);
    // A zero zoom_base gives 1 instead of a division by zero; zoom 2 over zoom_base 1 gives 2.
    const double zoom_ratio =
        g_layout_view.zoom_base != 0 ? static_cast<double>(g_layout_view.zoom) / g_layout_view.zoom_base : 1.0;
    add_layout_texts(dc, layout, drawing, settings, settings.font, width, zoom_ratio, 1.0, height,
                     g_text_line_height);
    render_layout_view(drawing, dc, width, height, g_text_line_height, g_text_line_height, scale, 1.0, false);
    // The bitmap is released from the DC before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Both grids afresh from the project's lists.
void refill_grids(t_main_trvl_window* window)
{
    window->parts_grid->clear_cells();
    window->parts_grid->list_to_grid(*g_project->parts);
    window->stock_grid->clear_cells();
    window->stock_grid->list_to_grid(*g_project->stock);
}

// The parts the labels are printed for, read from the grid: the project's
// own list is left alone, since the shown results and a cancelled run still
// read it. It outlives the command for the preview, which is modal for the
// application until it is closed.
t_parts_list g_label_parts;

}  // namespace

// State 2 (accepted) undoes, state 1 accepts and state 0 does nothing.
void t_main_trvl_window::on_accept_clicked(wxCommandEvent&)
{
    if (g_project == nullptr)
        return;
    if (g_layout_view.accept_state == 2) {
        // The undo is refused while a run is in progress.
        if (run_in_progress())
            return;
        g_layout_view.accept_state = 0;
        update_accept_button();
        undo_accept_solution(*g_project);
        refill_grids(this);
        // Both grids have just been rewritten from the lists, so the parts count as unsaved.
        parts_grid->modified = 1;
        save_parts_button->Enable(true);
    } else if (g_layout_view.accept_state == 1) {
        // Also while a cancelled run's worker is still writing.
        if (run_in_progress() || layout_count() == 0)
            return;
        // When the accept is not applied, the state stays 1 and neither the grids nor the stock
        // change.
        if (!accept_solution(*g_project).applied)
            return;
        refill_grids(this);
        // The stock is saved on the accept path only, not on undo.
        save_stock();
        g_layout_view.accept_state = 2;
        update_accept_button();
        parts_grid->modified = 1;
        save_parts_button->Enable(true);
    }
}

void t_main_trvl_window::on_save_image_clicked(wxCommandEvent&)
{
    const t_sheet_result* layout = g_layout_view.current_layout;
    if (layout == nullptr)
        return;
    if (g_image_size_window == nullptr)
        keep_dialog(g_image_size_window, new t_image_size_window(this, text_of(238), wxDefaultPosition,
                                                                 wxDefaultSize, app_icon()));
    g_image_size_window->Centre(wxBOTH);
    if (g_image_size_window->ShowModal() != wxID_OK)
        return;
    // The dialog gives the height; it is kept in the settings as the picture size.
    const int32_t height = g_image_size_window->get_size();
    g_interface_settings.settings.image_size_to_file = height;

    // A board without a width has no picture.
    const int32_t width = picture_width(height, layout->board.length.to_double(), layout->board.width.to_double());
    if (width < 1)
        return;

    // The name holds text 297, the layout's 1-based number and a time stamp; the third layout
    // gives "_3_".
    save_picture_dialog->SetFilename(text_of(297) + wxString::Format(wxT("_%d_"), g_layout_view.current_layout_index + 1) +
                                     wxString::FromUTF8(time_stamp_string()));
    if (save_picture_dialog->ShowModal() != wxID_OK || save_picture_dialog->GetPath().empty())
        return;
    // Filter index 0, 1 and 2 give png, jpeg and bmp; any other index gives an empty extension.
    static const wxChar* const filter_extensions[] = {wxT("png"), wxT("jpeg"), wxT("bmp")};
    const int filter = save_picture_dialog->GetFilterIndex();
    const wxString path =
        path_with_extension(save_picture_dialog->GetPath(), filter >= 0 && filter < 3 ? filter_extensions[filter] : wxT(""));

    // The picture type is chosen from the extension of the resulting path, compared in lower case.
    const wxString extension = wxFileName(path).GetExt().Lower();
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    if (extension == wxT("png"))
        type = wxBITMAP_TYPE_PNG;
    else if (extension == wxT("jpeg"))
        type = wxBITMAP_TYPE_JPEG;
    else if (extension == wxT("bmp"))
        type = wxBITMAP_TYPE_BMP;
    else
        return;  // other extensions (also "jpg") write nothing

    const wxBitmap bitmap = draw_layout_picture(*layout, width, height);
    // wxLogNull silences wxWidgets' own log messages for its scope, so a failed save shows only
    // report_not_written.
    wxLogNull quiet;  // the failure is reported below, once
    if (!bitmap.IsOk() || !bitmap.ConvertToImage().SaveFile(path, type))
        report_not_written(this, path);
}

void t_main_trvl_window::on_export_csv_clicked(wxCommandEvent&)
{
    if (g_layout_view.current_layout == nullptr)
        return;
    if (g_export_csv_options_window == nullptr)
        keep_dialog(g_export_csv_options_window,
                    new t_export_csv_options_window(this, wxT("Options"), wxPoint(50, 50), wxSize(450, 340)));
    // All three parts are ticked at every opening.
    g_export_csv_options_window->set_options(1, 1, 1);
    g_export_csv_options_window->Centre(wxBOTH);
    if (g_export_csv_options_window->ShowModal() != wxID_OK)
        return;
    // The 1s stand unless get_options overwrites them.
    uint8_t pieces = 1, waste = 1, cuts = 1;
    g_export_csv_options_window->get_options(pieces, waste, cuts);

    save_csv_dialog->SetFilename(text_of(297) + wxT("_") + wxString::FromUTF8(time_stamp_string()));
    if (save_csv_dialog->ShowModal() != wxID_OK || save_csv_dialog->GetPath().empty())
        return;
    const wxString path = path_with_extension(save_csv_dialog->GetPath(), wxT("csv"));
    const std::string file = path.utf8_string();
    // Writes with ';' as the field separator.
    if (!write_results_csv(*g_project, file.c_str(), ';', pieces != 0, waste != 0, cuts != 0))
        report_not_written(this, path);
}

void t_main_trvl_window::on_export_dxf_clicked(wxCommandEvent&)
{
    if (g_layout_view.current_layout == nullptr)
        return;
    // options refers into the interface settings, so the choices made after OK stay there for the
    // next export.
    t_dxf_export_options& options = g_interface_settings.settings.dxf_export_options;
    if (g_export_dxf_options_window == nullptr)
        g_export_dxf_options_window =
            new t_export_dxf_options_window(this, wxT("DXF Options"), wxPoint(50, 50), wxSize(450, 340));
    g_export_dxf_options_window->set_values(options);
    // The dialog is given the number of layouts.
    g_export_dxf_options_window->enable_layout_choices(layout_count());
    g_export_dxf_options_window->Centre(wxBOTH);
    if (g_export_dxf_options_window->ShowModal() != wxID_OK)
        return;
    g_export_dxf_options_window->get_values(options);

    save_dxf_dialog->SetFilename(wxT("DXF_") + wxString::FromUTF8(time_stamp_string()));
    if (save_dxf_dialog->ShowModal() != wxID_OK || save_dxf_dialog->GetPath().empty())
        return;
    const wxString path = path_with_extension(save_dxf_dialog->GetPath(), wxT("dxf"));

    t_dxf_writer writer;
    // The busy cursor lasts through the whole export, the error boxes included.
    wxBusyCursor busy;
    // Shows its own error and returns false, so the per-layout loop stops at the first file that
    // cannot be created.
    auto save = [this, &writer](const wxString& file) {
        const std::string name = file.utf8_string();
        if (writer.save_file(name.c_str()))
            return true;
        wxMessageBox(wxT("Cannot create file: ") + file, wxT("Error"), wxOK | wxICON_ERROR, this);
        return false;
    };
    const t_sheet_result_list& layouts = *g_project->rectangular_results;
    // Either all layouts go into one file, or each into its own numbered file, or only the shown
    // layout.
    if (options.export_all_diagrams != 0 && options.export_all_diagrams_in_one_file != 0) {
        export_layouts_dxf(writer, layouts.layouts, options);
        save(path);
    } else if (options.export_all_diagrams != 0) {
        // Files are numbered from 1 by list position; a null layout is skipped, so its number
        // stays unused.
        for (int k = 0; k < layouts.count(); ++k) {
            const t_sheet_result* layout = layouts.at(k);
            if (layout == nullptr)
                continue;
            export_layout_dxf(writer, *layout, options);
            if (!save(numbered_file_path(path, k + 1)))
                break;
            // The writer is emptied between layouts, so each file holds only its own layout.
            writer.clear();
        }
    } else {
        export_layout_dxf(writer, *g_layout_view.current_layout, options);
        save(path);
    }
}

void t_main_trvl_window::on_print_image_clicked(wxCommandEvent&)
{
    if (g_layout_view.current_layout == nullptr)
        return;
    // -1 means the dialog was cancelled.
    const int32_t direction = ask_print_direction(this);
    if (direction < 0)
        return;
    // The printout lives on the stack for the duration of print_printout.
    t_printout_sheets printout(text_of(238), direction);
    print_printout(this, &printout);
}

void t_main_trvl_window::on_print_preview_image_clicked(wxCommandEvent&)
{
    if (g_layout_view.current_layout == nullptr)
        return;
    const int32_t direction = ask_print_direction(this);
    if (direction < 0)
        return;
    // Two separate printouts are built, as a print preview needs one to show and another to print
    // from.
    preview_printout(this, new t_printout_sheets(wxT("My printout"), direction),
                     new t_printout_sheets(wxT("My printout"), direction), wxT("Print Preview"));
}

void t_main_trvl_window::on_statistics_clicked(wxCommandEvent&)
{
    if (g_project == nullptr || run_in_progress())
        return;
    if (g_statistics_window == nullptr)
        g_statistics_window = new t_statistics_trvl_window(this, wxT("Statistics"), wxDefaultPosition, wxSize(640, 480));
    g_statistics_window->Centre(wxBOTH);
    // The column widths are kept only when the dialog ends with OK.
    if (g_statistics_window->ShowModal() == wxID_OK)
        g_statistics_window->store_column_widths(g_interface_settings.layout);
}

void t_main_trvl_window::on_adhesive_labels_clicked(wxCommandEvent&)
{
    if (g_adhesive_labels_window == nullptr)
        g_adhesive_labels_window =
            new t_adhesive_labels_window(this, wxT("Adhesive labels"), wxPoint(50, 50), wxSize(450, 340));
    // The label settings are loaded into the dialog at every opening.
    g_adhesive_labels_window->set_values(g_interface_settings.demand_labels);
    g_adhesive_labels_window->Fit();

    // The list is rebuilt from the grid at every call, so it holds what the grid shows now.
    g_label_parts.clear();
    parts_grid->grid_to_list(g_label_parts);
    // With no labels to print, only a notice is shown and the dialog stays closed.
    const int64_t count = adhesive_label_count(g_label_parts);
    if (count == 0) {
        wxMessageBox(text_of(99), wxT("Info"), wxOK | wxCENTRE, this);
        return;
    }
    g_adhesive_labels_window->count_text->SetLabel(wxString::Format(wxT("%lld"), static_cast<long long>(count)));
    g_adhesive_labels_window->Centre(wxBOTH);
    const int answer = g_adhesive_labels_window->ShowModal();
    // 10000 prints and 10001 opens the preview; any other answer ends the command, leaving the
    // label settings unchanged.
    if (answer != 10000 && answer != 10001)
        return;
    g_adhesive_labels_window->get_values(g_interface_settings.demand_labels);

    const wxString title = text_of(15);
    if (answer == 10001) {
        preview_printout(this, new t_printout_adhesive_labels(&g_label_parts, &g_interface_settings, title),
                         new t_printout_adhesive_labels(&g_label_parts, &g_interface_settings, title),
                         wxT("Print Preview"));
    } else {
        t_printout_adhesive_labels printout(&g_label_parts, &g_interface_settings, title);
        print_printout(this, &printout);
    }
}

void t_main_trvl_window::on_group_layouts_clicked(wxCommandEvent&)
{
    // The tick is stored even when the regrouping below is refused during a run.
    g_interface_settings.settings.group_similar_layout = group_layouts_check_box->GetValue() ? 1 : 0;
    // A run writes the layouts: the list is built by its end.
    if (g_project == nullptr || run_in_progress())
        return;
    wxBusyCursor busy;
    // The view goes back to zoom 1 with its origin one text line height in from the corner.
    g_layout_view.zoom = 1;
    g_layout_view.origin_x = g_text_line_height;
    g_layout_view.origin_y = g_text_line_height;
    pan_base = wxPoint(g_text_line_height, g_text_line_height);
    // The scale is recomputed only when zoom_base is nonzero.
    if (g_layout_view.zoom_base != 0)
        g_layout_view.scale = g_layout_view.fit_scale / g_layout_view.zoom_base;
    // The shown layout and its buttons are dropped before regrouping, since the buttons' ids are
    // positions in the old list.
    g_layout_view.current_layout = nullptr;
    g_layout_view.current_layout_index = -1;
    g_layout_view.dragged_piece = nullptr;
    selected_layout_button = nullptr;
    results_list_sizer->Clear(true);
    results_list->FitInside();
    drawing_window->Refresh();

    if (g_interface_settings.settings.group_similar_layout != 0)
        group_rectangular_layouts(*g_project);
    else
        ungroup_rectangular_layouts(*g_project);

    // A previously accepted result stays at 2, results from a file go to 0, any other case with
    // layouts goes to 1, and no layouts gives 0.
    const int previous_state = g_layout_view.accept_state;
    if (layout_count() > 0) {
        fill_results_list();
        // An accepted result stays accepted, and results read from a file
        // have nothing to accept.
        if (g_layout_view.results_from_file != 0)
            g_layout_view.accept_state = 0;
        else
            g_layout_view.accept_state = previous_state == 2 ? 2 : 1;
    } else {
        g_layout_view.accept_state = 0;
    }
    update_accept_button();
    drawing_window->Refresh();
}
