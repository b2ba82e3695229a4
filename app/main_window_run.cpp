// Start and the run's timer: the optimisation in a worker thread behind a
// progress dialog. Not built yet: the events go on to the toolkit.

#include "app/main_trvl_window.h"

void t_main_trvl_window::on_start_clicked(wxCommandEvent& event) { event.Skip(); }

void t_main_trvl_window::on_timer(wxTimerEvent& event) { event.Skip(); }
