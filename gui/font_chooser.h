#pragma once

#include <wx/font.h>
#include <wx/window.h>

// The font chooser of the settings dialogs, replaceable in one place (tests
// install a chooser that answers without a window).
//
// A chooser starts from `initial` and answers true with the chosen font in
// `chosen`, or false when the user cancelled (then `chosen` is untouched).
using t_font_chooser = bool (*)(wxWindow* parent, const wxFont& initial, wxFont& chosen);

bool choose_font(wxWindow* parent, const wxFont& initial, wxFont& chosen);

// Installs a chooser (null restores the toolkit's font dialog) and answers
// the one it replaces.
t_font_chooser set_font_chooser(t_font_chooser chooser);

// The toolkit's font dialog, without effects and symbol fonts.
bool choose_font_in_dialog(wxWindow* parent, const wxFont& initial, wxFont& chosen);
