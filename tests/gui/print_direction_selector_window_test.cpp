/*
 * Shows the print direction dialog modally through a driver and checks which texts it carries and
 * which direction it reports. Labels come from the text store when the dialog is built, again when
 * relabel is called, and, once a test binds on_show, each time the dialog is shown. Texts swapped
 * in with store_ui_texts are reset with load_texts_english so that later tests read English.
 * get_direction follows the radio box position, which survives OK, Cancel and the close box alike.
 */
#include <gtest/gtest.h>

#include "gui/print_direction_selector_window.h"
#include "lang/ui_text.h"
#include "support_wx/wx_test_harness.h"

namespace {

// As the print commands make it on first use.
t_print_direction_selector_window* make_print_direction_dialog()
{
    return new t_print_direction_selector_window(nullptr, wxString::FromUTF8(ui_text(238)), wxDefaultPosition,
                                                 wxDefaultSize, wxNullIcon);
}

}  // namespace

TEST(PrintDirectionSelectorWindow, TextsAreReadOnceWhenMade)
{
    load_texts_english();
    t_print_direction_selector_window* dialog = make_print_direction_dialog();
    // A text stored after construction is not shown.
    t_ui_text_item changed(560, "Tel quel");
    // Only text 560, the first choice, is changed, so a stale first label shows the texts were not
    // read again.
    store_ui_texts(&changed, 1);

    wxString title, box, first, second, third;
    int selection = -1;
    int result = show_modal_driven(*dialog, [&](wxDialog&) {
        title = dialog->GetTitle();
        box = dialog->direction_box->GetLabel();
        first = dialog->direction_box->GetString(0);
        second = dialog->direction_box->GetString(1);
        third = dialog->direction_box->GetString(2);
        selection = dialog->direction_box->GetSelection();
        click_button(dialog->FindWindow(wxID_OK));
    });
    // English is restored as soon as the dialog closes, so later tests read the usual texts.
    load_texts_english();
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(title, wxT("Print"));
    EXPECT_EQ(box, wxT("Direction"));
    EXPECT_EQ(first, wxT("As it is"));
    EXPECT_EQ(second, wxT("Rotated"));
    EXPECT_EQ(third, wxT("Automatic"));
    EXPECT_EQ(dialog->direction_box->GetCount(), 3u);
    // The first showing offers "As it is".
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(dialog->get_direction(), 0);
    dialog->Destroy();
}

TEST(PrintDirectionSelectorWindow, LastChoiceStaysForTheNextPrint)
{
    t_print_direction_selector_window* dialog = make_print_direction_dialog();
    int result = show_modal_driven(*dialog, [&](wxDialog&) {
        dialog->direction_box->SetSelection(2);
        click_button(dialog->FindWindow(wxID_OK));
    });
    // OK ends the run with 5100 and Cancel with 5101, rather than the standard identifiers.
    EXPECT_EQ(result, 5100);
    EXPECT_EQ(dialog->get_direction(), 2);

    // The next print offers "Automatic"; a choice followed by Cancel stays
    // as it was when the dialog was closed.
    wxString offered;
    result = show_modal_driven(*dialog, [&](wxDialog&) {
        offered = dialog->direction_box->GetStringSelection();
        // A selection made before Cancel is still kept, since get_direction reads the box as it
        // was left.
        dialog->direction_box->SetSelection(1);
        click_button(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, 5101);
    EXPECT_EQ(offered, wxT("Automatic"));
    EXPECT_EQ(dialog->get_direction(), 1);

    // The close box ends the run the same way as Cancel and leaves the choice alone.
    result = show_modal_driven(*dialog, [&](wxDialog& shown) { click_close_box(&shown); });
    EXPECT_EQ(result, 5101);
    EXPECT_EQ(dialog->get_direction(), 1);
    dialog->Destroy();
}

// relabel takes the texts of the language now active, the dialog fitted to
// them.
TEST(PrintDirectionSelectorWindow, RelabelTakesTheTextsOfNow)
{
    load_texts_english();
    t_print_direction_selector_window* dialog = make_print_direction_dialog();
    t_ui_text_item texts[] = {
        t_ui_text_item{238, "Imprimer"},
        t_ui_text_item{485, "Orientation des plans sur la page"},
        t_ui_text_item{560, "Tel quel"},
        t_ui_text_item{561, "Automatique, la plus grande image"},
        t_ui_text_item{562, "Tourné"},
    };
    // Five texts are stored: the title, the box label and the three choices.
    store_ui_texts(texts, 5);
    dialog->relabel();
    load_texts_english();
    EXPECT_EQ(dialog->GetTitle().utf8_string(), "Imprimer");
    EXPECT_EQ(dialog->direction_box->GetLabel().utf8_string(), "Orientation des plans sur la page");
    EXPECT_EQ(dialog->direction_box->GetString(0).utf8_string(), "Tel quel");
    // Position 1 carries text 562 and position 2 text 561, so each position keeps its direction
    // after relabelling.
    EXPECT_EQ(dialog->direction_box->GetString(1).utf8_string(), "Tourné");
    EXPECT_EQ(dialog->direction_box->GetString(2).utf8_string(), "Automatique, la plus grande image");
    EXPECT_EQ(dialog->direction_box->GetCount(), 3u);
    // The choices keep their directions.
    dialog->direction_box->SetSelection(2);
    EXPECT_EQ(dialog->get_direction(), 2);
    wxSize shown;
    show_modal_driven(*dialog, [&](wxDialog& dialog_shown) {
        // Lets pending layout events run, so the sizes read are those after fitting.
        process_events(30);
        shown = dialog->direction_box->GetSize();
        EXPECT_GE(dialog_shown.GetClientSize().GetWidth(), shown.GetWidth());
        click_button(dialog_shown.FindWindow(wxID_CANCEL));
    });
    // The radio box gets at least its best width, so the longer French labels fit.
    EXPECT_GE(shown.GetWidth(), dialog->direction_box->GetBestSize().GetWidth());
    dialog->Destroy();
}

// The show handler, bound to the show event: every showing relabels and
// offers "As it is", whatever was chosen before; hiding changes nothing.
TEST(PrintDirectionSelectorWindow, BoundShowHandlerRelabelsAndOffersAsItIs)
{
    load_texts_english();
    t_print_direction_selector_window* dialog = make_print_direction_dialog();
    // Once bound here, every show calls on_show, which the earlier tests did not have.
    dialog->Bind(wxEVT_SHOW, &t_print_direction_selector_window::on_show, dialog);
    // Choosing Automatic before the show makes visible that showing resets the offer.
    dialog->direction_box->SetSelection(2);
    t_ui_text_item changed(560, "Tel quel");
    store_ui_texts(&changed, 1);

    int offered = -1;
    wxString first;
    show_modal_driven(*dialog, [&](wxDialog& shown) {
        offered = dialog->direction_box->GetSelection();
        first = dialog->direction_box->GetString(0);
        dialog->direction_box->SetSelection(1);
        click_button(shown.FindWindow(wxID_OK));
    });
    load_texts_english();
    EXPECT_EQ(offered, 0);
    // The first choice shows the text stored after construction, since on_show relabelled the
    // dialog.
    EXPECT_EQ(first, wxT("Tel quel"));
    // Closing hid the dialog: the choice of OK stays.
    EXPECT_EQ(dialog->get_direction(), 1);
    wxShowEvent hidden(dialog->GetId(), false);
    // A hide event goes through the handler without changing the choice or the labels.
    dialog->on_show(hidden);
    EXPECT_EQ(dialog->get_direction(), 1);
    EXPECT_EQ(dialog->direction_box->GetString(0), wxT("Tel quel"));
    dialog->Destroy();
}
