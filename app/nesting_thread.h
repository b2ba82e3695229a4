// The worker thread of one optimisation run.
#pragma once

#include <wx/thread.h>

class t_main_trvl_window;

// Runs all optimisations of g_project, counting progress into g_layout_view,
// and sets g_layout_view's done flag as its last step. Detached: the toolkit
// deletes it when Entry returns. Its destructor clears the `worker` of the
// window that started it, under the window's worker_lock.
class t_nesting_thread : public wxThread {
public:
    t_nesting_thread();
    ~t_nesting_thread() override;

    ExitCode Entry() override;

    t_main_trvl_window* main_window;
};

// The progress function of a run: one more step.
void on_optimization_progress();
