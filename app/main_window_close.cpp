// The close step of the main window: the save question, the stock and the
// panel layout kept, the run (if one is still going) ended, the window
// destroyed.

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/main_trvl_window.h"
#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "gui/parts_grid.h"
#include "gui/progress_dialog_window.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

template <typename T>
void delete_owned(T*& object)
{
    delete object;
    object = nullptr;
}

}  // namespace

void t_main_trvl_window::OnMainWindowClose(wxCloseEvent& event)
{
    const bool timer_was_running = timer != nullptr && timer->IsRunning();
    if (timer != nullptr)
        timer->Stop();
    // A close that is vetoed leaves the window as it was: a run that is
    // still going shows its end through the timer.
    auto stay_open = [&] {
        if (timer_was_running)
            timer->Start(50);
        event.Veto();
    };

    bool save = false;
    if (parts_grid->modified == 1) {
        const int answer = wxMessageBox(wxString::FromUTF8(ui_text(85)), wxT("info"), wxYES_NO | wxCANCEL, this);
        if (answer == wxCANCEL && event.CanVeto())
            return stay_open();
        save = answer == wxYES;
    }

    // A run whose progress dialog was cancelled may still be going; it uses
    // the project's lists and results. It is asked to stop and waited for
    // (its worker clears `worker` as it ends) before anything is saved,
    // stored or cleared. The thread itself is never touched: a detached
    // thread that has ended has freed itself.
    if (g_project != nullptr)
        g_project->request_stop();
    for (;;) {
        {
            wxCriticalSectionLocker lock(worker_lock);
            if (worker == nullptr)
                break;
        }
        wxMilliSleep(100);
    }

    if (save && !save_parts_to_file() && event.CanVeto())
        return stay_open();

    SetCursor(wxCursor(wxCURSOR_WAIT));
    save_stock();
    store_interface_layout();
    clear_results();
    SetCursor(wxNullCursor);

    delete_owned(piece_menu);
    delete_owned(waste_menu);
    delete_owned(cut_menu);
    delete_owned(direction_menu);
    delete_owned(parts_row_menu);
    delete_owned(stock_row_menu);
    delete_owned(column_menu);
    delete_owned(load_parts_dialog);
    delete_owned(save_parts_dialog);
    delete_owned(open_project_dialog);
    delete_owned(save_project_dialog);
    delete_owned(save_picture_dialog);
    delete_owned(save_dxf_dialog);
    delete_owned(save_csv_dialog);
    notebook->SetImageList(nullptr);
    delete_owned(notebook_images);
    // The progress dialog is a child of this window: it goes now, with its
    // global, so that a later window makes its own.
    delete_owned(g_progress_dialog_window);
    delete_owned(timer);
    Destroy();
}

void t_main_trvl_window::store_interface_layout()
{
    parts_grid->store_column_widths();
    stock_grid->store_column_widths();
    t_interface_layout* layout = g_interface_settings.layout;
    if (layout == nullptr)
        return;
    // With the two halves on notebook pages the main splitter holds no
    // panels and has no sash: the stored width stays.
    if (main_splitter->IsSplit())
        layout->BasicDataWidth = main_splitter->GetSashPosition();
    layout->PartsPanelHeight = data_splitter->GetSashPosition();
    layout->two_panels = two_panels_check_box->GetValue() ? 1 : 0;
}
