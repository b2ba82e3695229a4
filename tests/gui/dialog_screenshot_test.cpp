// Pictures of the progress, CSV options, print direction, image size and
// insert piece dialogs as the user sees them, for a person to look at.

#include <gtest/gtest.h>

#include <wx/image.h>

#include "gui/app_icon_picture.h"
#include "gui/export_csv_options_window.h"
#include "gui/image_size_window.h"
#include "gui/insert_piece_window.h"
#include "gui/print_direction_selector_window.h"
#include "gui/progress_dialog_window.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "support_wx/wx_test_harness.h"

namespace {

// Shows the dialog modally, lets `prepare` fill it, takes the picture and
// answers the saved file's path ("" without a display).
std::string shoot(wxDialog& dialog, const std::string& name, const std::function<void()>& prepare)
{
    std::string path;
    // The dialog is centred before it is shown, so the picture holds it mid-screen.
    dialog.CentreOnScreen(wxBOTH);
    show_modal_driven(dialog, [&](wxDialog& shown) {
        prepare();
        path = take_screenshot(name);
        // The dialog is ended with Cancel once the picture is taken; what it answers is never
        // checked.
        shown.EndModal(wxID_CANCEL);
    });
    return path;
}

// The picture is the whole screen and not blank: the dialog is on it.
void expect_picture(const std::string& path)
{
    if (path.empty())
        GTEST_SKIP() << "no display";
    // The PNG handler is registered only when none is present, so repeated calls do not add it
    // twice.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG)) << path;
    // The screenshot is the whole screen, so these sizes are those of the test display.
    EXPECT_EQ(picture.GetWidth(), 1280);
    EXPECT_EQ(picture.GetHeight(), 1024);
    // Samples every 97th pixel of the RGB data, three bytes each, and stops at the first that
    // differs from pixel zero.
    const unsigned char* first = picture.GetData();
    bool varied = false;
    for (long i = 0; i < (long)picture.GetWidth() * picture.GetHeight() && !varied; i += 97)
        varied = first[3 * i] != first[0] || first[3 * i + 1] != first[1] || first[3 * i + 2] != first[2];
    EXPECT_TRUE(varied) << path << " is one colour";
}

// Stands in for the colour chooser: it always answers OK with orange (255, 128, 0).
bool choose_orange(wxWindow*, wxColour& colour)
{
    colour = wxColour(255, 128, 0);
    return true;
}

}  // namespace

TEST(DialogScreenshot, ProgressDialogAtHalfway)
{
    load_texts_english();
    t_progress_dialog_window* dialog = new t_progress_dialog_window(nullptr, wxT("Optimizing..."), wxPoint(50, 50),
                                                                    wxSize(550, 340), wxCAPTION, make_app_icon());
    // 250 % 100 is 50, the halfway point of the gauge.
    std::string path = shoot(*dialog, "gui3_progress_dialog", [&] { dialog->set_progress(250 % 100); });
    // The dialog is destroyed before the picture is checked, so no window is left open whatever
    // the check reports.
    dialog->Destroy();
    expect_picture(path);
}

TEST(DialogScreenshot, ExportCsvOptionsWithWasteCleared)
{
    load_texts_english();
    t_export_csv_options_window* dialog =
        new t_export_csv_options_window(nullptr, wxT("Options"), wxPoint(50, 50), wxSize(450, 340));
    // All three flags are set, as the export command does before each showing.
    dialog->set_options(1, 1, 1);
    std::string path = shoot(*dialog, "gui3_export_csv_options", [&] { dialog->waste_check->SetValue(false); });
    dialog->Destroy();
    expect_picture(path);
}

TEST(DialogScreenshot, PrintDirectionWithAutomaticChosen)
{
    load_texts_english();
    t_print_direction_selector_window* dialog = new t_print_direction_selector_window(
        nullptr, wxString::FromUTF8(ui_text(238)), wxDefaultPosition, wxDefaultSize, make_app_icon());
    // Index 2 is the choice the test name calls automatic.
    std::string path =
        shoot(*dialog, "gui3_print_direction", [&] { dialog->direction_box->SetSelection(2); });
    dialog->Destroy();
    expect_picture(path);
}

TEST(DialogScreenshot, ImageSize)
{
    load_texts_english();
    t_image_size_window* dialog = new t_image_size_window(nullptr, wxString::FromUTF8(ui_text(238)),
                                                          wxDefaultPosition, wxDefaultSize, make_app_icon());
    std::string path = shoot(*dialog, "gui3_image_size", [] {});
    dialog->Destroy();
    expect_picture(path);
}

TEST(DialogScreenshot, InsertPieceWithAChosenColour)
{
    load_texts_english();
    t_cutting_project project;
    // g_project points at a local project while the dialog exists. The old pointer is kept so it
    // can be put back.
    t_cutting_project* previous = g_project;
    g_project = &project;
    t_insert_piece_window* dialog =
        new t_insert_piece_window(nullptr, wxT("Insert piece"), wxPoint(50, 50), wxSize(450, 340));
    // The fields start empty before the test fills them.
    dialog->clear_values();
    std::string path = shoot(*dialog, "gui3_insert_piece", [&] {
        dialog->length_field->ChangeValue(wxT("600 3/8"));
        dialog->width_field->ChangeValue(wxT("400"));
        dialog->label_field->ChangeValue(wxT("shelf"));
        dialog->customer_field->ChangeValue(wxT("Smith"));
        // Chosen as the user would, through the panel's chooser.
        set_piece_colour_chooser(choose_orange);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetEventObject(dialog->colour_panel);
        dialog->colour_panel->HandleWindowEvent(release);
        set_piece_colour_chooser(nullptr);
    });
    dialog->Destroy();
    // The pointer is restored before the local project goes out of scope, so g_project never
    // points at a destroyed object.
    g_project = previous;
    expect_picture(path);
}
