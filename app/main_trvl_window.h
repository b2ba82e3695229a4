#pragma once

#include <cstdint>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/thread.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>

#include "data/interface_settings_data.h"

class t_parts_grid;
class t_stock_grid;
class t_nesting_thread;

// Command identifiers of the main window.
enum {
    delete_piece_command = 1000,
    insert_piece_command = 1001,
    delete_cut_command = 1002,
    change_direction_command = 1003,
    parts_delete_row_command = 1011,
    stock_delete_row_command = 1012,
    parts_copy_command = 1013,
    parts_paste_command = 1014,
    stock_copy_command = 1015,
    stock_paste_command = 1016,
    column_menu_first_command = 1100,  // + column index
    run_timer_id = 1300,
    exit_command = 5006,
};

// The program's only frame: the top bar, the data page (parts and stock
// grids with their buttons) and the results page (results buttons, drawing
// options, the list of layouts and the drawing), side by side in a splitter
// or as two notebook pages.
//
// Construction lives in main_trvl_window.cpp; the handlers are grouped by
// what they do, one file each:
//   main_window_shared_steps.cpp   clearing results, results and Accept buttons
//   main_window_top_bar.cpp        settings, about, two panels, update check, exit
//   main_window_refresh.cpp        the show handler, view settings, first size
//   main_window_run.cpp            Start and the run's timer
//   main_window_close.cpp          the close step
//   main_window_file_commands.cpp  parts and stock file commands
//   main_window_results_list.cpp   the list of layouts and the drawing's paint
//   main_window_results_commands.cpp  Accept, pictures, exports, printing,
//                                  statistics, labels, grouping
//   main_window_project_files.cpp  the Project command
//   main_window_grid_handlers.cpp  grid events, row and column menus, sorting
//   main_window_drawing.cpp        mouse and keys on the drawing, view options
class t_main_trvl_window : public wxFrame {
public:
    t_main_trvl_window(const wxString& title, const wxPoint& position, const wxSize& size);
    ~t_main_trvl_window() override;

    t_nesting_thread* worker;
    wxCriticalSection worker_lock;
    wxCheckBox* two_panels_check_box;
    t_parts_grid* parts_grid;
    t_stock_grid* stock_grid;
    wxCheckBox* show_sizes_check_box;
    wxCheckBox* show_waste_sizes_check_box;
    wxCheckBox* show_labels_check_box;
    wxCheckBox* show_colors_check_box;
    wxCheckBox* group_layouts_check_box;
    wxCheckBox* show_customers_check_box;
    wxCheckBox* move_piece_check_box;
    wxSplitterWindow* main_splitter;
    wxSplitterWindow* data_splitter;
    wxStaticText* parts_file_text;
    wxStaticText* parts_title;
    wxStaticText* stock_title;
    wxTimer* timer;
    wxPanel* data_panel;
    wxPanel* results_panel;
    wxMenu* piece_menu;
    wxMenu* waste_menu;
    wxMenu* cut_menu;
    wxMenu* direction_menu;
    wxMenuItem* delete_piece_item;
    wxMenuItem* insert_piece_item;
    wxMenuItem* delete_cut_item;
    wxMenuItem* change_direction_item;
    wxMenuItem* parts_copy_item;
    wxMenuItem* stock_copy_item;
    wxMenuItem* parts_paste_item;
    wxMenuItem* stock_paste_item;
    wxMenu* parts_row_menu;
    wxMenu* stock_row_menu;
    wxMenuItem* parts_delete_row_item;
    wxMenuItem* stock_delete_row_item;
    wxBoxSizer* results_buttons_sizer;
    wxBoxSizer* top_bar_sizer;
    wxBoxSizer* view_options_sizer;
    wxBoxSizer* view_options_sizer2;
    wxBoxSizer* parts_buttons_sizer;
    wxBoxSizer* parts_buttons_sizer2;
    wxBoxSizer* stock_buttons_sizer;
    wxButton* start_button;
    wxButton* technical_settings_button;
    wxButton* interface_settings_button;
    wxButton* about_button;
    wxButton* project_button;
    wxButton* check_updates_button;
    wxButton* accept_button;
    wxButton* save_image_button;
    wxButton* export_csv_button;
    wxButton* export_dxf_button;
    wxButton* print_layouts_button;
    wxButton* print_preview_button;
    wxButton* statistics_button;
    wxStaticText* drawing_info_text;
    wxButton* new_parts_button;
    wxButton* load_parts_button;
    wxButton* save_parts_button;
    wxButton* save_parts_as_button;
    wxButton* print_parts_button;
    wxButton* append_parts_button;
    wxButton* labels_button;
    wxButton* sort_parts_button;
    wxButton* clear_stock_button;
    wxButton* print_stock_button;
    wxButton* sort_stock_button;
    wxBoxSizer* results_list_sizer;
    wxScrolledWindow* results_list;
    wxToggleButton* selected_layout_button;
    wxButton* original_button;
    wxPanel* drawing_window;
    wxNotebook* notebook;
    wxImageList* notebook_images;
    wxMenu* column_menu;
    wxFileDialog* load_parts_dialog;
    wxFileDialog* save_parts_dialog;
    wxFileDialog* open_project_dialog;
    wxFileDialog* save_project_dialog;
    wxFileDialog* save_picture_dialog;
    wxFileDialog* save_dxf_dialog;
    wxFileDialog* save_csv_dialog;
    int32_t* text_line_height;

    // The handlers' own state: the drawing's mouse (points in pixels of the
    // drawing window) and the grid row of the last right click (-1: none).
    wxPoint press_point;
    wxPoint pan_base;
    wxPoint last_mouse_point;
    wxPoint drag_point;
    wxSize drag_size;
    wxPoint drag_corner;
    int32_t popup_row;

    // --- Shared steps.
    void clear_results();
    void update_result_buttons();
    void update_accept_button();

    // --- Top bar.
    void on_technical_settings_clicked(wxCommandEvent& event);
    void on_interface_settings_clicked(wxCommandEvent& event);
    void on_about_clicked(wxCommandEvent& event);
    void on_check_updates_clicked(wxCommandEvent& event);
    void on_two_panels_clicked(wxCommandEvent& event);
    void apply_two_panels(int two_pages);
    void on_exit_menu(wxCommandEvent& event);

    // --- Showing the window.
    void on_main_window_show(wxShowEvent& event);
    void on_first_size(wxSizeEvent& event);
    void apply_view_settings(const t_interface_settings_data& settings);
    // The text line height: "W" in the drawing font plus `extra` pixels.
    void measure_text_line_height(int extra);

    // --- Optimisation run, close, file commands, results list.
    void on_start_clicked(wxCommandEvent& event);
    // Checks the grids, copies them into the project and runs all
    // optimisations on a worker thread behind the modal progress dialog;
    // returns when the dialog has closed. Refused while a run is active or
    // its worker has not gone yet.
    void start();
    bool run_in_progress();
    void on_timer(wxTimerEvent& event);
    void store_interface_layout();
    // Save: to the current parts file, else as Save as. True when written.
    bool save_parts_to_file();
    // Save as: asks for the file. True when written.
    bool save_parts_as_to_file();
    // Writes the grid's parts to g_parts_file_path, by its extension ("xml",
    // "csv"). True when written; a failed write is shown and keeps the
    // parts marked as changed.
    bool write_parts_file();
    // "stock.xml" and its time-stamped copy in the backup folder, from the
    // stock grid.
    void save_stock();
    void on_layout_button_clicked(wxCommandEvent& event);
    // Shows the layout at `index` (0 or less: the first) with the view reset.
    void redraw_layout(int32_t index);
    void OnMainWindowClose(wxCloseEvent& event);
    void on_load_parts_clicked(wxCommandEvent& event);
    void save_parts(wxCommandEvent& event);
    void on_new_parts_clicked(wxCommandEvent& event);
    void on_print_parts(wxCommandEvent& event);
    void on_append_parts_clicked(wxCommandEvent& event);
    void on_save_parts_as_clicked(wxCommandEvent& event);
    void on_clear_stock_clicked(wxCommandEvent& event);
    void on_print_stock(wxCommandEvent& event);
    void fill_results_list();
    // The results of the project shown afresh (statistics, grouping, list).
    void refresh_results();
    void on_results_list_double_click(wxMouseEvent& event);
    void on_drawing_paint(wxPaintEvent& event);
    void on_drawing_size(wxSizeEvent& event);
    void on_notebook_page_changed(wxBookCtrlEvent& event);

    // --- Results commands and project files.
    void on_project_clicked(wxCommandEvent& event);
    void on_accept_clicked(wxCommandEvent& event);
    void on_save_image_clicked(wxCommandEvent& event);
    void on_export_csv_clicked(wxCommandEvent& event);
    void on_export_dxf_clicked(wxCommandEvent& event);
    void on_print_image_clicked(wxCommandEvent& event);
    void on_print_preview_image_clicked(wxCommandEvent& event);
    void on_statistics_clicked(wxCommandEvent& event);
    void on_adhesive_labels_clicked(wxCommandEvent& event);
    void on_group_layouts_clicked(wxCommandEvent& event);

    // --- Grids.
    void on_sort_parts_clicked(wxCommandEvent& event);
    void on_sort_stock_clicked(wxCommandEvent& event);
    void on_parts_delete_row_clicked(wxCommandEvent& event);
    void on_stock_delete_row_clicked(wxCommandEvent& event);
    void on_parts_copy_clicked(wxCommandEvent& event);
    void on_parts_paste_clicked(wxCommandEvent& event);
    void on_stock_copy_clicked(wxCommandEvent& event);
    void on_stock_paste_clicked(wxCommandEvent& event);
    void on_parts_cell_left_click(wxGridEvent& event);
    void on_parts_cell_right_click(wxGridEvent& event);
    void on_parts_cell_changed(wxGridEvent& event);
    void on_parts_cell_changing(wxGridEvent& event);
    void on_parts_key_down(wxKeyEvent& event);
    void on_parts_label_right_click(wxGridEvent& event);
    void on_stock_cell_changed(wxGridEvent& event);
    void on_stock_cell_changing(wxGridEvent& event);
    void on_stock_cell_right_click(wxGridEvent& event);
    void on_stock_cell_left_click(wxGridEvent& event);
    void on_stock_key_down(wxKeyEvent& event);
    void on_stock_label_right_click(wxGridEvent& event);

    // --- Drawing window and view options.
    void on_show_sizes_clicked(wxCommandEvent& event);
    void on_show_waste_sizes_clicked(wxCommandEvent& event);
    void on_show_labels_clicked(wxCommandEvent& event);
    void on_show_customers_clicked(wxCommandEvent& event);
    void on_show_colors_clicked(wxCommandEvent& event);
    void on_original_clicked(wxCommandEvent& event);
    void on_move_piece_clicked(wxCommandEvent& event);
    void on_delete_piece_clicked(wxCommandEvent& event);
    void on_insert_piece_clicked(wxCommandEvent& event);
    void on_delete_cut_clicked(wxCommandEvent& event);
    void on_change_direction_clicked(wxCommandEvent& event);
    void on_drawing_left_down(wxMouseEvent& event);
    void on_drawing_left_up(wxMouseEvent& event);
    void on_drawing_motion(wxMouseEvent& event);
    void on_drawing_mouse_wheel(wxMouseEvent& event);
    void on_drawing_right_up(wxMouseEvent& event);
    void on_drawing_key_down(wxKeyEvent& event);
    void on_drawing_capture_lost(wxMouseCaptureLostEvent& event);

    // The top-bar panel (its sizer is top_bar_sizer).
    wxPanel* top_bar_panel;
    // The panels of the data page's halves.
    wxPanel* parts_panel;
    wxPanel* stock_panel;
    // Set once the first showing filled the grids, and once the first
    // maximised size restored the panel sizes.
    bool grids_filled;
    bool panel_sizes_restored;
};

// The builders of the window, in the order the constructor runs them.
void build_main_window_layout(t_main_trvl_window* window, const wxIcon& icon);
void build_data_page(t_main_trvl_window* window);
void build_parts_buttons(t_main_trvl_window* window, wxPanel* panel);
void build_stock_buttons(t_main_trvl_window* window, wxPanel* panel);
void build_results_page(t_main_trvl_window* window);
void build_results_buttons(t_main_trvl_window* window, wxPanel* panel);
void build_view_options(t_main_trvl_window* window, wxPanel* panel);
void build_top_bar(t_main_trvl_window* window, wxPanel* panel);
// Every text of the window from the interface texts.
void relabel_main_window(t_main_trvl_window* window);

// The program's main window; null before start-up made it and after it was
// destroyed.
extern t_main_trvl_window* g_main_window;
// "W" in the drawing font at scale 1 plus 2 (plus 4 after a change of the
// interface settings): the margin and line height of the drawing's texts.
extern int32_t g_text_line_height;
