// The parts and stock file commands of the data page. Not built yet: the
// events go on to the toolkit.

#include "app/main_trvl_window.h"

void t_main_trvl_window::on_load_parts_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::save_parts(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_new_parts_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_print_parts(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_append_parts_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_save_parts_as_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_clear_stock_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_print_stock(wxCommandEvent& event) { event.Skip(); }
