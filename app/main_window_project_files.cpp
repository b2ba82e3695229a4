// The Project command: open a project, save one with a choice of sections or
// whole. Not built yet: the event goes on to the toolkit.

#include "app/main_trvl_window.h"

void t_main_trvl_window::on_project_clicked(wxCommandEvent& event) { event.Skip(); }
