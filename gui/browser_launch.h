#pragma once

#include <wx/string.h>

// Every web address the windows open goes through launch_browser, so the
// way a browser is started can be replaced in one place (tests install a
// launcher that only records the address).
using t_browser_launcher = bool (*)(const wxString& address);

// Opens the address with the installed launcher; by default the system's
// browser with the toolkit's default flags. Answers what the launcher says.
bool launch_browser(const wxString& address);

// Installs a launcher (null restores the system's browser) and answers the
// one it replaces.
t_browser_launcher set_browser_launcher(t_browser_launcher launcher);

// The system's browser.
bool launch_default_browser(const wxString& address);
