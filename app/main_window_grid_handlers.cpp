// The grids' events, their row and column menus and the Sort buttons. Not
// built yet: the events go on to the grids and the toolkit.

#include "app/main_trvl_window.h"

void t_main_trvl_window::on_sort_parts_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_sort_stock_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_delete_row_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_delete_row_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_copy_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_paste_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_copy_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_paste_clicked(wxCommandEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_cell_left_click(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_cell_right_click(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_cell_changed(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_cell_changing(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_key_down(wxKeyEvent& event) { event.Skip(); }
void t_main_trvl_window::on_parts_label_right_click(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_cell_changed(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_cell_changing(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_cell_right_click(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_cell_left_click(wxGridEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_key_down(wxKeyEvent& event) { event.Skip(); }
void t_main_trvl_window::on_stock_label_right_click(wxGridEvent& event) { event.Skip(); }
