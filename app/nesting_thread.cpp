/*
 * Runs the whole optimisation on the worker thread and only then marks the layout view finished,
 * so the timer never treats a half-done run as ended. Destruction resets the window's `worker` to
 * null under its lock.
 */
#include "app/nesting_thread.h"

#include "app/main_trvl_window.h"
#include "drawing/layout_view.h"
#include "project/cutting_project.h"

t_nesting_thread::t_nesting_thread() : wxThread(wxTHREAD_DETACHED), main_window(nullptr) {}

t_nesting_thread::~t_nesting_thread()
{
    if (main_window != nullptr) {
        wxCriticalSectionLocker lock(main_window->worker_lock);
        main_window->worker = nullptr;
    }
}

wxThread::ExitCode t_nesting_thread::Entry()
{
    g_project->run_all_optimizations(on_optimization_progress);
    g_layout_view.finish_optimization();
    return static_cast<ExitCode>(nullptr);
}

void on_optimization_progress() { g_layout_view.count_progress(); }
