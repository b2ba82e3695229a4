#include "dialog_test_util.h"

#include <functional>

#include "gui/browser_launch.h"
#include "gui/font_chooser.h"

namespace {

void expect_inside(wxWindow* window, const wxRect& area, const std::string& path)
{
    for (wxWindow* child : window->GetChildren()) {
        // Hidden children take no room, and top-level children are separate windows, so both are
        // skipped.
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        // A path of class names and labels names the offending control in failure messages.
        const std::string name = path + "/" + utf8(child->GetClassInfo()->GetClassName()) + " \"" +
                                 utf8(child->GetLabel()) + "\"";
        // On the screen, like the dialog's client area.
        const wxRect rect = child->GetScreenRect();
        EXPECT_TRUE(area.Contains(rect)) << name << " at " << rect.x << "," << rect.y << " " << rect.width << "x"
                                         << rect.height << " outside " << area.x << "," << area.y << " "
                                         << area.width << "x" << area.height;
        // Each control must also get at least its best size, or its contents would be cut off.
        const wxSize best = child->GetBestSize();
        EXPECT_GE(rect.width, best.x) << name << " narrower than it needs";
        EXPECT_GE(rect.height, best.y) << name << " lower than it needs";
        expect_inside(child, area, name);
    }
}

std::vector<std::string> g_addresses;
t_browser_launcher g_previous_launcher = nullptr;

bool record_address(const wxString& address)
{
    g_addresses.push_back(utf8(address));
    return true;
}

wxFont g_font_answer;
std::vector<wxFont> g_initial_fonts;
t_font_chooser g_previous_chooser = nullptr;

bool answer_font(wxWindow*, const wxFont& initial, wxFont& chosen)
{
    g_initial_fonts.push_back(initial);
    // An invalid answer font stands for a cancelled chooser.
    if (!g_font_answer.IsOk())
        return false;
    chosen = g_font_answer;
    return true;
}

}  // namespace

void expect_contents_fit(wxDialog& dialog)
{
    // The client area is taken in screen coordinates to match the children's GetScreenRect values.
    const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    expect_inside(&dialog, client, utf8(dialog.GetTitle()));
}

t_browser_recorder::t_browser_recorder()
{
    g_addresses.clear();
    // The replaced launcher is kept so that the destructor can restore it.
    g_previous_launcher = set_browser_launcher(record_address);
}

t_browser_recorder::~t_browser_recorder()
{
    set_browser_launcher(g_previous_launcher);
}

const std::vector<std::string>& t_browser_recorder::addresses() const
{
    return g_addresses;
}

t_font_chooser_answer::t_font_chooser_answer(const wxFont& answer)
{
    g_font_answer = answer;
    g_initial_fonts.clear();
    g_previous_chooser = set_font_chooser(answer_font);
}

t_font_chooser_answer::~t_font_chooser_answer()
{
    set_font_chooser(g_previous_chooser);
    // The answer is reset to an invalid font, so a later answer_font call reports a cancel.
    g_font_answer = wxFont();
}

const std::vector<wxFont>& t_font_chooser_answer::initial_fonts() const
{
    return g_initial_fonts;
}
