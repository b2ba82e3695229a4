/*
 * Routes every browser launch through one replaceable function pointer, which starts as the
 * toolkit's system-browser call.
 */
#include "gui/browser_launch.h"

#include <wx/utils.h>

namespace {

t_browser_launcher g_browser_launcher = launch_default_browser;

}  // namespace

bool launch_default_browser(const wxString& address)
{
    return wxLaunchDefaultBrowser(address);
}

bool launch_browser(const wxString& address)
{
    return g_browser_launcher(address);
}

t_browser_launcher set_browser_launcher(t_browser_launcher launcher)
{
    t_browser_launcher previous = g_browser_launcher;
    // Null falls back to the default, so the pointer is never null and launch_browser can call it
    // without a check.
    g_browser_launcher = launcher != nullptr ? launcher : launch_default_browser;
    return previous;
}
