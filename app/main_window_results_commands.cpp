// The results page's commands (Accept and Undo Accept, picture, CSV and DXF
// exports, printing, preview, statistics), the adhesive labels and the
// grouping of equal layouts. Not built yet: the events go on to the toolkit.

#include "app/main_trvl_window.h"

void t_main_trvl_window::on_accept_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_save_image_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_export_csv_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_export_dxf_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_print_image_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_print_preview_image_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_statistics_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_adhesive_labels_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_group_layouts_clicked(wxCommandEvent& event) { event.Skip(); }
