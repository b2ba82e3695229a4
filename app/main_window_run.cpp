// Start and the run's timer: the optimisation in a worker thread behind a
// progress dialog.
//
// One run at a time: the project's is_run_active() is the guard that every
// handler changing the project's lists, results or parameters asks first.
// Start asks in addition whether the previous worker has gone, so that a new
// run never shares the done flag or `worker` with the end of an old one.

#include <wx/log.h>
#include <wx/msgdlg.h>

#include "app/main_trvl_window.h"
#include "app/nesting_thread.h"
#include "app/run_summary_message.h"
#include "app/trvl_app.h"
#include "app/ui_hooks.h"
#include "drawing/layout_view.h"
#include "gui/grid_cell_table.h"
#include "gui/grid_model/grid_rows.h"
#include "gui/parts_grid.h"
#include "gui/progress_dialog_window.h"
#include "gui/stock_grid.h"
#include "project/cutting_project.h"

namespace {

constexpr int timer_interval_ms = 50;

bool run_active() { return g_project != nullptr && g_project->is_run_active(); }

}  // namespace

bool t_main_trvl_window::run_in_progress()
{
    if (run_active())
        return true;
    wxCriticalSectionLocker lock(worker_lock);
    return worker != nullptr;
}

void t_main_trvl_window::on_start_clicked(wxCommandEvent&) { start(); }

void t_main_trvl_window::start()
{
    if (g_project == nullptr || run_in_progress())
        return;
    SetCursor(wxCursor(wxCURSOR_WAIT));
    auto stop_here = [this] { SetCursor(wxNullCursor); };

    if (!parts_grid->validate() || !stock_grid->validate())
        return stop_here();

    clear_results();
    update_result_buttons();

    parts_grid->grid_to_list(*g_project->parts);
    if (g_project->parts->count == 0)
        return stop_here();
    stock_grid->grid_to_list(*g_project->stock);
    if (g_project->stock->count == 0)
        return stop_here();

    // From here the run holds the project; a Cancel from now on is kept.
    if (!g_project->begin_run())
        return stop_here();
    g_layout_view.results_from_file = 0;
    g_layout_view.start_optimization();
    g_layout_view.accept_state = 0;
    update_accept_button();

    timer->Start(timer_interval_ms);

    t_nesting_thread* thread = new t_nesting_thread();
    thread->main_window = this;
    worker = thread;
    if (start_thread(thread) != wxTHREAD_NO_ERROR) {
        // A thread that never ran is not deleted by the toolkit; without
        // this the run would never end and a close would wait for ever.
        wxLogError(wxT("Can't create the analyzer!"));
        delete thread;  // clears `worker`
        g_project->end_run();
        g_layout_view.finish_optimization();
        timer->Stop();
        SetCursor(wxNullCursor);
        update_result_buttons();
        return;
    }

    if (g_progress_dialog_window == nullptr)
        g_progress_dialog_window =
            new t_progress_dialog_window(this, wxT("Optimizing..."), wxPoint(50, 50), wxSize(550, 340), wxCAPTION,
                                         g_app_icon != nullptr ? *g_app_icon : wxNullIcon);
    g_progress_dialog_window->CentreOnParent();
    if (g_progress_dialog_window->ShowModal() == wxID_CANCEL)
        g_project->request_stop();
}

void t_main_trvl_window::on_timer(wxTimerEvent&)
{
    if (!g_layout_view.is_optimization_done()) {
        if (g_progress_dialog_window != nullptr)
            g_progress_dialog_window->set_progress(g_layout_view.progress_gauge_value());
        return;
    }
    timer->Stop();
    // After Cancel the dialog is no longer modal, and ending a modal loop
    // that does not run is an error.
    if (g_progress_dialog_window != nullptr && g_progress_dialog_window->IsModal())
        g_progress_dialog_window->Close();

    const bool any = g_project->rectangular_results->count() > 0;
    if (any) {
        fill_results_list();
        g_layout_view.accept_state = 1;
    } else {
        g_layout_view.accept_state = 0;
    }
    update_accept_button();
    SetCursor(wxNullCursor);

    const t_run_summary summary = g_project->get_run_summary();
    // The summary counts rows of the lists, which leave empty grid rows out:
    // the message names the grid rows.
    t_listed_rows rows;
    {
        t_grid_cell_table parts_table(*parts_grid);
        rows.parts = item_rows(parts_table, parts_grid->columns());
        t_grid_cell_table stock_table(*stock_grid);
        rows.stock = item_rows(stock_table, stock_grid->columns());
    }
    const std::string message =
        run_summary_message(summary, g_project->parts->count, g_project->stock->count, rows);
    if (!message.empty()) {
        wxMessageBox(wxString::FromUTF8(message), wxT("Info"), wxOK | wxICON_INFORMATION, this);
        if (summary.status == run_status_not_all_placed)
            parts_grid->mark_unplaced_parts();
    }

    if (notebook->GetPageCount() == 2) {
        if (any)
            notebook->SetSelection(1);
        redraw_layout(0);
    }
    update_result_buttons();
}
