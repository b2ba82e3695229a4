#pragma once

#include <wx/menu.h>
#include <wx/print.h>
#include <wx/thread.h>
#include <wx/window.h>

// The main window's ways out to what a test cannot drive: popup menus (their
// own modal loop), printing (the printer and its dialog) and starting the
// worker thread. Each goes through a replaceable function, so tests can see
// which menu opens, print into files, or make a thread fail to start. Each
// setter answers the function it replaces; null restores the default.

// Shows a popup menu at the mouse position over `window`.
using t_popup_menu_function = void (*)(wxWindow* window, wxMenu* menu);
void show_popup_menu(wxWindow* window, wxMenu* menu);
t_popup_menu_function set_popup_menu_function(t_popup_menu_function function);

// Prints with fresh print settings, showing the print dialog. False when the
// printing failed or was cancelled; a failure (not a cancel) is logged as
// "There was a problem printing. Perhaps your current printer is not set
// correctly?".
using t_print_function = bool (*)(wxWindow* parent, wxPrintout* printout);
bool print_printout(wxWindow* parent, wxPrintout* printout);
t_print_function set_print_function(t_print_function function);

// Shows a print preview of `view` (and prints `print` from it) in a frame
// titled `title` at 100, 100, 600 x 650, floating on `parent`, centred and
// modal for the application. Takes both printouts; a preview that cannot be
// made logs "Error!".
using t_preview_function = void (*)(wxWindow* parent, wxPrintout* view, wxPrintout* print, const wxString& title);
void preview_printout(wxWindow* parent, wxPrintout* view, wxPrintout* print, const wxString& title);
t_preview_function set_preview_function(t_preview_function function);

// Starts a thread made with new (detached or joinable) and answers the
// toolkit's result; by default thread->Run().
using t_thread_starter = wxThreadError (*)(wxThread* thread);
wxThreadError start_thread(wxThread* thread);
t_thread_starter set_thread_starter(t_thread_starter starter);
