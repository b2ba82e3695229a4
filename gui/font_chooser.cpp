/*
 * One function pointer, starting as the toolkit's font dialog, decides how choose_font asks for a
 * font. set_font_chooser swaps it and hands back the previous one so it can be restored.
 */
#include "gui/font_chooser.h"

#include <wx/cmndata.h>
#include <wx/fontdlg.h>

namespace {

t_font_chooser g_font_chooser = choose_font_in_dialog;

}  // namespace

bool choose_font_in_dialog(wxWindow* parent, const wxFont& initial, wxFont& chosen)
{
    wxFontData data;
    data.SetInitialFont(initial);
    data.EnableEffects(false);
    data.SetAllowSymbols(false);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxFont font = dialog.GetFontData().GetChosenFont();
    // An invalid chosen font counts as a cancel, leaving `chosen` unchanged.
    if (!font.IsOk())
        return false;
    chosen = font;
    return true;
}

bool choose_font(wxWindow* parent, const wxFont& initial, wxFont& chosen)
{
    return g_font_chooser(parent, initial, chosen);
}

t_font_chooser set_font_chooser(t_font_chooser chooser)
{
    t_font_chooser previous = g_font_chooser;
    g_font_chooser = chooser != nullptr ? chooser : choose_font_in_dialog;
    return previous;
}
