/*
 * Routes the main window's popup menus, printing, print previews and thread starts through four
 * file-scope function pointers, each starting at a default that calls the toolkit directly. The
 * public wrappers only call through their pointer. Each setter swaps its pointer through
 * replace_function and hands back the old one, so a caller can put it back later.
 */
#include "app/ui_hooks.h"

#include <wx/log.h>
#include <wx/printdlg.h>

namespace {

void default_popup_menu(wxWindow* window, wxMenu* menu)
{
    // A null window or menu makes the default do nothing, so PopupMenu is only reached with both
    // present.
    if (window != nullptr && menu != nullptr)
        window->PopupMenu(menu);
}

bool default_print(wxWindow* parent, wxPrintout* printout)
{
    if (printout == nullptr)
        return false;
    wxPrintDialogData data;  // fresh settings for every print
    wxPrinter printer(&data);
    // With prompt true the print dialog comes first. A false answer covers both a cancel and an
    // error, and only GetLastError tells them apart, which is why only wxPRINTER_ERROR is logged.
    if (printer.Print(parent, printout, true))
        return true;
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxLogError(wxT("There was a problem printing. Perhaps your current printer is not set correctly?"));
    return false;
}

void default_preview(wxWindow* parent, wxPrintout* view, wxPrintout* print, const wxString& title)
{
    wxPrintDialogData data;
    wxPrintPreview* preview = new wxPrintPreview(view, print, &data);
    if (!preview->IsOk()) {
        delete preview;
        wxLogError(wxT("Error!"));
        return;
    }
    wxPreviewFrame* frame = new wxPreviewFrame(preview, parent, title, wxPoint(100, 100), wxSize(600, 650),
                                               wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, wxT("frame"));
    frame->Centre(wxBOTH);
    // InitializeWithModality must come before Show: it builds the frame's controls and, for the
    // app-modal kind, disables the application's other windows while the preview is open.
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    frame->Show(true);
}

// This default does no null check of its own, because start_thread filters out a null thread
// before calling it.
wxThreadError default_start_thread(wxThread* thread) { return thread->Run(); }

t_popup_menu_function g_popup_menu_function = default_popup_menu;
t_print_function g_print_function = default_print;
t_preview_function g_preview_function = default_preview;
t_thread_starter g_thread_starter = default_start_thread;

// Answers the slot's old pointer. A null replacement installs the fallback instead, so the slot is
// never null and the wrappers call it unchecked. For example, set_print_function(nullptr) after a
// test stub answers the stub and restores default_print.
template <typename T>
T replace_function(T& slot, T function, T fallback)
{
    T previous = slot;
    slot = function != nullptr ? function : fallback;
    return previous;
}

}  // namespace

void show_popup_menu(wxWindow* window, wxMenu* menu) { g_popup_menu_function(window, menu); }

t_popup_menu_function set_popup_menu_function(t_popup_menu_function function)
{
    return replace_function(g_popup_menu_function, function, &default_popup_menu);
}

bool print_printout(wxWindow* parent, wxPrintout* printout) { return g_print_function(parent, printout); }

t_print_function set_print_function(t_print_function function)
{
    return replace_function(g_print_function, function, &default_print);
}

void preview_printout(wxWindow* parent, wxPrintout* view, wxPrintout* print, const wxString& title)
{
    g_preview_function(parent, view, print, title);
}

t_preview_function set_preview_function(t_preview_function function)
{
    return replace_function(g_preview_function, function, &default_preview);
}

wxThreadError start_thread(wxThread* thread)
{
    // A null thread answers wxTHREAD_NO_RESOURCE without calling the starter, so a replaced
    // starter never sees null.
    if (thread == nullptr)
        return wxTHREAD_NO_RESOURCE;
    return g_thread_starter(thread);
}

t_thread_starter set_thread_starter(t_thread_starter starter)
{
    return replace_function(g_thread_starter, starter, &default_start_thread);
}
