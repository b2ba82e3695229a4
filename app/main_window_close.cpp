// The close step of the main window. Not built yet: the toolkit's own
// handling destroys the window.

#include "app/main_trvl_window.h"

void t_main_trvl_window::OnMainWindowClose(wxCloseEvent& event) { event.Skip(); }
