// Every button and check box of the maximised main window shown whole in
// every language a user can choose: the rows of buttons wrap where a
// language's words do not fit beside each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>

#include "app/main_trvl_window.h"
#include "app_test_support.h"
#include "data/interface_language_names.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"

namespace {

std::string utf8(const wxString& text) { return text.utf8_string(); }

// The part of `control` that the screen shows: its rectangle cut by the
// client area of every window it lies in.
wxRect visible_rect(wxWindow* control)
{
    wxRect rect = control->GetScreenRect();
    for (wxWindow* parent = control->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        const wxRect client(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
        rect.Intersect(client);
        if (rect.IsEmpty())
            return wxRect();
        if (parent->IsTopLevel())
            break;
    }
    return rect;
}

// The buttons and check boxes of the window; the list of layouts scrolls,
// so its buttons are left out.
void collect_controls(wxWindow* window, std::vector<wxControl*>& controls, const wxWindow* scrolled)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || child == scrolled)
            continue;
        if (dynamic_cast<wxButton*>(child) != nullptr || dynamic_cast<wxCheckBox*>(child) != nullptr)
            controls.push_back(static_cast<wxControl*>(child));
        collect_controls(child, controls, scrolled);
    }
}

std::string control_name(wxControl* control)
{
    std::string label = utf8(control->GetLabel());
    for (char& c : label)
        if (c == '\n')
            c = ' ';
    return "\"" + label + "\"";
}

// Each shown button and check box: its visible width and height at least
// what its label needs (its best size). Answers the faults, one a line.
std::string cut_controls(t_main_trvl_window* window)
{
    std::vector<wxControl*> controls;
    collect_controls(window, controls, window->results_list);
    std::string faults;
    int checked = 0;
    for (wxControl* control : controls) {
        if (!control->IsShownOnScreen())
            continue;
        ++checked;
        const wxSize need = control->GetBestSize();
        const wxRect shown = visible_rect(control);
        if (shown.width < need.x || shown.height < need.y)
            faults += control_name(control) + " shows " + std::to_string(shown.width) + " x " +
                      std::to_string(shown.height) + " of " + std::to_string(need.x) + " x " +
                      std::to_string(need.y) + "\n";
    }
    if (checked < 30)
        faults += "only " + std::to_string(checked) + " controls shown\n";
    return faults;
}

// The five languages whose words are longest in the rows of buttons.
bool pictured(const std::string& language)
{
    for (const char* name : {"German", "Greek", "Ukrainian", "French", "Lithuanian"})
        if (language == name)
            return true;
    return false;
}

}  // namespace

// The first start's sample run on a 1280 x 1024 screen with the window
// maximised, then every language in turn; then the sash moved either way.
TEST(WholeControlsScreenshot, EveryButtonWholeInEveryLanguage)
{
    t_window_manager manager;
    t_temp_home home;
    start_first_maximised(manager);
    t_main_trvl_window* window = g_main_window;
    ASSERT_NE(window, nullptr);
    run_with_progress();
    ASSERT_GT(g_project->rectangular_results->count(), 0);

    // The chooser's languages and the two a stored setting alone selects.
    std::vector<const char*> languages(interface_language_names, interface_language_names + interface_language_count);
    languages.push_back("Chinese");
    languages.push_back("Hindi");
    std::vector<std::string> pictures;
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        apply_language("English");
        apply_language(language);
        relabel_main_window(window);
        process_events(150);
        EXPECT_EQ(cut_controls(window), "") << language;
        if (pictured(language))
            pictures.push_back(take_screenshot(std::string("main_window_") + language));
    }

    // A sash moved either way: the rows wrap anew at every width.
    apply_language("English");
    apply_language("German");
    relabel_main_window(window);
    for (int sash : {300, 800, 500}) {
        SCOPED_TRACE(sash);
        window->main_splitter->SetSashPosition(sash);
        process_events(200);
        EXPECT_EQ(cut_controls(window), "") << sash;
    }
    apply_language("English");
    relabel_main_window(window);
    end_program();
    for (const std::string& path : pictures)
        if (path.empty())
            GTEST_SKIP() << "no display";
}
