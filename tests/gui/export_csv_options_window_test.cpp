/*
 * Tests the CSV export options dialog, which carries three flags (pieces, waste, cuts) between
 * set_options, its check boxes and get_options. The dialog is created as the export command
 * creates it and driven modally with show_modal_driven. Its labels and ticks are read inside the
 * loop, and its flags and result afterwards. Within each test one dialog is reused across showings
 * and destroyed at the end.
 */
#include <gtest/gtest.h>

#include "gui/export_csv_options_window.h"
#include "lang/ui_text.h"
#include "support_wx/wx_test_harness.h"

namespace {

// As the export command makes it on first use.
t_export_csv_options_window* make_csv_options_dialog()
{
    return new t_export_csv_options_window(nullptr, wxT("Options"), wxPoint(50, 50), wxSize(450, 340));
}

struct t_ticks {
    bool pieces, waste, cuts;
};

// A snapshot of the three boxes, in the order pieces, waste, cuts.
t_ticks ticks_of(const t_export_csv_options_window& dialog)
{
    return {dialog.pieces_check->GetValue(), dialog.waste_check->GetValue(), dialog.cuts_check->GetValue()};
}

}  // namespace

TEST(ExportCsvOptionsWindow, MadeWithEnglishTextsAndRelabelledWhenShown)
{
    load_texts_english();
    t_export_csv_options_window* dialog = make_csv_options_dialog();
    EXPECT_EQ(dialog->GetTitle(), wxT("Options"));
    EXPECT_EQ(dialog->pieces_check->GetLabel(), wxT("Pieces"));
    EXPECT_EQ(dialog->waste_check->GetLabel(), wxT("Waste"));
    EXPECT_EQ(dialog->cuts_check->GetLabel(), wxT("Cuts"));
    EXPECT_EQ(dialog->pieces_check->GetName(), wxT("check"));
    // The dialog must offer a close box, which the last test uses to end it.
    EXPECT_NE(dialog->GetWindowStyleFlag() & wxCLOSE_BOX, 0);
    // The dialog builds its icon from the program's picture.
    EXPECT_TRUE(dialog->GetIcon().IsOk());
    // The icon is built 32 pixels wide.
    EXPECT_EQ(dialog->GetIcon().GetWidth(), 32);

    wxString title, pieces, waste, cuts;
    // Labels are read inside the modal loop because showing relabels the dialog. The title and the
    // pieces label change, while waste and cuts keep their texts.
    int result = show_modal_driven(*dialog, [&](wxDialog&) {
        title = dialog->GetTitle();
        pieces = dialog->pieces_check->GetLabel();
        waste = dialog->waste_check->GetLabel();
        cuts = dialog->cuts_check->GetLabel();
        click_button(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(title, wxT("Export options"));
    EXPECT_EQ(pieces, wxT("PIECES"));
    EXPECT_EQ(waste, wxT("Waste"));
    EXPECT_EQ(cuts, wxT("Cuts"));
    dialog->Destroy();
}

TEST(ExportCsvOptionsWindow, EveryUseStartsWithAllThreeTicked)
{
    t_export_csv_options_window* dialog = make_csv_options_dialog();

    // First export: Waste cleared, OK.
    dialog->set_options(1, 1, 1);
    int result = show_modal_driven(*dialog, [&](wxDialog&) {
        dialog->waste_check->SetValue(false);
        click_button(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // Outputs are seeded with 9 so that each one is seen to be written.
    uint8_t pieces = 9, waste = 9, cuts = 9;
    dialog->get_options(pieces, waste, cuts);
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(waste, 0);
    EXPECT_EQ(cuts, 1);

    // Next export: the command ticks all three again before showing.
    dialog->set_options(1, 1, 1);
    // The snapshot starts all false, so the checks below prove the boxes were ticked when shown.
    t_ticks seen = {false, false, false};
    result = show_modal_driven(*dialog, [&](wxDialog&) {
        seen = ticks_of(*dialog);
        dialog->waste_check->SetValue(false);
        dialog->cuts_check->SetValue(false);
        click_button(dialog->FindWindow(wxID_OK));
    });
    EXPECT_TRUE(seen.pieces && seen.waste && seen.cuts);
    // 5100 is the wxWidgets value of wxID_OK, so the result is the bare identifier.
    EXPECT_EQ(result, 5100);
    dialog->get_options(pieces, waste, cuts);
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(waste, 0);
    EXPECT_EQ(cuts, 0);
    dialog->Destroy();
}

TEST(ExportCsvOptionsWindow, FlagsGoBothWaysInTheirOrder)
{
    t_export_csv_options_window* dialog = make_csv_options_dialog();
    const uint8_t cases[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}};
    for (const auto& c : cases) {
        dialog->set_options(c[0], c[1], c[2]);
        t_ticks ticks = ticks_of(*dialog);
        EXPECT_EQ(ticks.pieces, c[0] != 0);
        EXPECT_EQ(ticks.waste, c[1] != 0);
        EXPECT_EQ(ticks.cuts, c[2] != 0);
        // 7 is not a flag value, so a missed write shows up.
        uint8_t out[3] = {7, 7, 7};
        dialog->get_options(out[0], out[1], out[2]);
        EXPECT_EQ(out[0], c[0]);
        EXPECT_EQ(out[1], c[1]);
        EXPECT_EQ(out[2], c[2]);
    }
    // Any non-zero flag ticks.
    dialog->set_options(2, 255, 0);
    uint8_t out[3] = {7, 7, 7};
    dialog->get_options(out[0], out[1], out[2]);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], 0);
    dialog->Destroy();
}

TEST(ExportCsvOptionsWindow, CancelAndCloseBoxAnswerCancel)
{
    t_export_csv_options_window* dialog = make_csv_options_dialog();
    dialog->set_options(1, 1, 1);
    int result = show_modal_driven(*dialog, [](wxDialog& shown) { click_button(shown.FindWindow(wxID_CANCEL)); });
    // 5101 is wxID_CANCEL. The Cancel button, the close box and the Escape key all answer it.
    EXPECT_EQ(result, 5101);
    result = show_modal_driven(*dialog, [](wxDialog& shown) { click_close_box(&shown); });
    EXPECT_EQ(result, 5101);
    result = show_modal_driven(*dialog, [](wxDialog& shown) { press_key(&shown, WXK_ESCAPE); });
    EXPECT_EQ(result, 5101);
    dialog->Destroy();
}
