// The drawing window's mouse and keys, its popup menu commands and the view
// options of the results page. Not built yet: the events go on to the
// toolkit.

#include "app/main_trvl_window.h"

void t_main_trvl_window::on_show_sizes_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_show_waste_sizes_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_show_labels_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_show_customers_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_show_colors_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_original_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_move_piece_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_delete_piece_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_insert_piece_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_delete_cut_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_change_direction_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_drawing_left_down(wxMouseEvent& event) { event.Skip(); }
void t_main_trvl_window::on_drawing_left_up(wxMouseEvent& event) { event.Skip(); }
void t_main_trvl_window::on_drawing_motion(wxMouseEvent& event) { event.Skip(); }
void t_main_trvl_window::on_drawing_mouse_wheel(wxMouseEvent& event) { event.Skip(); }
void t_main_trvl_window::on_drawing_right_up(wxMouseEvent& event) { event.Skip(); }
void t_main_trvl_window::on_drawing_key_down(wxKeyEvent& event) { event.Skip(); }
void t_main_trvl_window::on_drawing_capture_lost(wxMouseCaptureLostEvent& event) { event.Skip(); }
