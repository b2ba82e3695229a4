// The adhesive labels printout read back from PDFs (A4, 300 dpi, 8 x 3
// labels) and the labels dialog under the virtual display.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "data/adhesive_label_settings.h"
#include "data/interface_settings.h"
#include "data/parts_list.h"
#include "drawing/drawing_wx/adhesive_labels_window.h"
#include "drawing/drawing_wx/printout_adhesive_labels.h"
#include "drawing/layout_view.h"
#include "pdf_printing.h"
#include "support/test_files.h"
#include "support_wx/wx_test_harness.h"

namespace {

// Assigning a double is how a t_mixed_number is built from a plain value here; a value with a
// fraction is built with the three-argument constructor instead, as the fraction test does.
t_mixed_number number(double value)
{
    t_mixed_number n;
    n = value;
    return n;
}

// Appends one part to the list; its quantity is the number of labels it gets in the printout, so
// quantity 24 exactly fills one page of 8 x 3 cells.
void add_part(t_parts_list& parts, t_mixed_number length, t_mixed_number width, int quantity, const char* label)
{
    t_part part;
    part.length = length;
    part.width = width;
    part.quantity = quantity;
    part.label = label;
    parts.push_back(part);
}

// Counts every match, overlapping ones too, because each search resumes one byte after the
// previous match's start: "aa" is found 3 times in "aaaa".
size_t occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Each test prints 8 rows x 3 columns, so 24 labels fill a page, at a fixed screen resolution of
// 96.
class AdhesiveLabelsPrintout : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_settings = &g_interface_settings;
        g_interface_settings.demand_labels.num_rows = 8;
        g_interface_settings.demand_labels.num_cols = 3;
        // Kept so TearDown can restore the global view's resolution for the tests that follow.
        kept_ppi = g_layout_view.screen_ppi_x;
        g_layout_view.screen_ppi_x = 96;
    }
    void TearDown() override
    {
        // The label settings go back to default-constructed values rather than to what they were,
        // so options a test turns off (date, label line, margins) never reach the next test.
        g_interface_settings.demand_labels = t_adhesive_label_settings();
        g_layout_view.screen_ppi_x = kept_ppi;
        // Deleting the PDF keeps one test from reading another's pages.
        std::remove(pdf.c_str());
    }

    // Prints the labels; answers the pages printed.
    int print(const t_parts_list& parts)
    {
        // The printout reads the parts and the global label settings; a negative page count fails
        // the test with the printer's error text and is still returned to the caller.
        t_printout_adhesive_labels printout(&parts, &g_interface_settings, wxT("Adhesive labels"));
        std::string error;
        const int pages = print_to_pdf(printout, pdf, t_pdf_paper(), &error);
        EXPECT_GE(pages, 0) << error;
        return pages;
    }

    const t_interface_settings* saved_settings = nullptr;
    int32_t kept_ppi = 0;
    const std::string pdf = temp_path("labels.pdf");
};

}  // namespace

// 24 Door labels plus 5 Shelf labels make 29; at 24 per page that is two pages, and pages are
// numbered from 1, so 0 and 3 are absent.
TEST_F(AdhesiveLabelsPrintout, PagesFollowTheLabelSequence)
{
    t_parts_list parts;
    add_part(parts, number(600), number(400), 24, "Door");
    add_part(parts, number(300), number(200), 5, "Shelf");
    t_printout_adhesive_labels printout(&parts, &g_interface_settings, wxT("Adhesive labels"));
    EXPECT_EQ(printout.label_count, 29);
    EXPECT_EQ(printout.page_count, 2);
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(3));

    ASSERT_EQ(print(parts), 2);
    EXPECT_EQ(pdf_page_count(pdf), 2);
    const std::string first = pdf_page_text(pdf, 1);
    const std::string second = pdf_page_text(pdf, 2);
    EXPECT_EQ(occurrences(first, "Door"), 24u);
    EXPECT_EQ(occurrences(first, "Shelf"), 0u);
    EXPECT_EQ(occurrences(second, "Shelf"), 5u);
    EXPECT_EQ(occurrences(second, "Door"), 0u);
    // Page 2 starts with the second part's label, top left.
    const std::vector<t_pdf_word> words = pdf_page_words(pdf, 2);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0].text, "300");
    EXPECT_LT(words[0].x_min, 30);
    EXPECT_LT(words[0].y_min, 30);
}

TEST_F(AdhesiveLabelsPrintout, ThirtyLabelsOfAFractionSize)
{
    t_parts_list parts;
    // Thirty labels of 600 x 400 1/2: the fraction is printed as its own word, 24 labels land on
    // page 1 and the remaining 6 on page 2.
    add_part(parts, number(600), t_mixed_number(400, 1, 2), 30, "");
    g_interface_settings.demand_labels.show_date = 0;
    ASSERT_EQ(print(parts), 2);
    EXPECT_EQ(occurrences(pdf_page_text(pdf, 1), "600 x 400 1/2"), 24u);
    EXPECT_EQ(occurrences(pdf_page_text(pdf, 2), "600 x 400 1/2"), 6u);
}

// A part with quantity 0 takes no cell, so the third part's label fills the cell right after the
// first one's.
TEST_F(AdhesiveLabelsPrintout, QuantityZeroGivesNoLabelAndTheNeighboursFollow)
{
    t_parts_list parts;
    add_part(parts, number(100), number(50), 1, "First");
    add_part(parts, number(200), number(50), 0, "Skipped");
    add_part(parts, number(300), number(50), 1, "Third");
    ASSERT_EQ(print(parts), 1);
    const std::string page = pdf_page_text(pdf, 1);
    EXPECT_EQ(occurrences(page, "Skipped"), 0u);
    const std::vector<t_pdf_word> words = pdf_page_words(pdf, 1);
    double first_x = -1, third_x = -1, first_y = -1, third_y = -1;
    for (const t_pdf_word& word : words) {
        if (word.text == "First")
            first_x = word.x_min, first_y = word.y_min;
        if (word.text == "Third")
            third_x = word.x_min, third_y = word.y_min;
    }
    ASSERT_GE(first_x, 0);
    ASSERT_GE(third_x, 0);
    EXPECT_NEAR(third_y, first_y, 0.5);  // the next cell of the same row
    // Expected column pitch: A4's 210 mm is 595.28 points, times 0.98 is 583.37, over 3 columns is
    // about 194.5 points.
    EXPECT_NEAR(third_x - first_x, 210.0 / 25.4 * 72 * 0.98 / 3, 2);
}

TEST_F(AdhesiveLabelsPrintout, EmptyLabelLeavesItsLineAndEmptyCustomTextNone)
{
    // The date is matched as a single pdftotext word, so it must be non-empty and contain no
    // space.
    const std::string date = t_printout_adhesive_labels::format_date();
    ASSERT_FALSE(date.empty());
    ASSERT_EQ(date.find(' '), std::string::npos) << date;  // one word in pdftotext
    // Prints one label with no label text and an empty custom text, and answers how far the date
    // line sits below the size line.
    auto date_offset = [&](uint8_t show_label, double& line) {
        t_parts_list parts;
        add_part(parts, number(600), number(400), 1, "");
        g_interface_settings.demand_labels.show_label = show_label;
        g_interface_settings.demand_labels.show_custom_text1 = 1;
        g_interface_settings.demand_labels.text1 = "";
        EXPECT_EQ(print(parts), 1);
        double size_y = -1, date_y = -1;
        const std::vector<t_pdf_word> words = pdf_page_words(pdf, 1);
        for (const t_pdf_word& word : words) {
            if (word.text == "600")
                size_y = word.y_min, line = word.y_max - word.y_min;
            if (word.text == date)
                date_y = word.y_min;
        }
        // Four words prove the empty custom text takes no line at all, unlike the empty label.
        EXPECT_EQ(words.size(), 4u);  // "600", "x", "400" and the date: no custom line
        return date_y - size_y;
    };
    double line = 0;
    const double with_label_line = date_offset(1, line);
    const double without = date_offset(0, line);
    EXPECT_GT(without, 0);
    // With the label line shown but empty, the date drops to the third line, so its offset is
    // twice that of the second-line case.
    EXPECT_NEAR(with_label_line, 2 * without, 1.0);  // third line rather than second
}

TEST_F(AdhesiveLabelsPrintout, UnknownScreenResolutionStillPrints)
{
    // A resolution of 0 must not stop printing: both labels still appear.
    g_layout_view.screen_ppi_x = 0;
    t_parts_list parts;
    add_part(parts, number(600), number(400), 2, "Door");
    ASSERT_EQ(print(parts), 1);
    EXPECT_EQ(occurrences(pdf_page_text(pdf, 1), "Door"), 2u);
}

TEST_F(AdhesiveLabelsPrintout, MarginsWithoutRoomPrintNothing)
{
    // Margins this large leave no room for a label: the page is still produced but holds no label
    // text.
    g_interface_settings.demand_labels.paper_left_margin_percent = 1e30;
    g_interface_settings.demand_labels.label_margin_percent = 1e30;
    t_parts_list parts;
    add_part(parts, number(600), number(400), 2, "Door");
    ASSERT_EQ(print(parts), 1);
    EXPECT_EQ(occurrences(pdf_page_text(pdf, 1), "Door"), 0u);
}

namespace {

// The dialog is parented to a shown frame; TearDown destroys the frame and then runs events,
// because wxWidgets destroys top-level windows later, at idle time.
class AdhesiveLabelsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = new wxFrame(nullptr, wxID_ANY, wxT("Trevalo"), wxPoint(100, 60), wxSize(700, 800));
        parent->Show();
        dialog = new t_adhesive_labels_window(parent, wxT("Adhesive labels"), wxPoint(50, 50), wxSize(450, 340));
    }
    void TearDown() override
    {
        parent->Destroy();
        process_events(20);
    }

    // As the Label command: fill, show, read back after Print or Preview.
    int show(t_adhesive_label_settings& record, const t_modal_driver::t_action& action)
    {
        dialog->set_values(record);
        dialog->Fit();
        dialog->count_text->SetLabel(wxT("29"));
        dialog->CentreOnParent();
        const int answer = show_modal_driven(*dialog, action);
        if (answer == adhesive_labels_print || answer == adhesive_labels_preview)
            dialog->get_values(record);
        return answer;
    }

    wxFrame* parent = nullptr;
    t_adhesive_labels_window* dialog = nullptr;
};

}  // namespace

// Leading spaces are accepted but trailing ones are refused, as are negatives, words, nan and inf;
// a huge finite value such as 1e30 passes.
TEST_F(AdhesiveLabelsWindow, MarginTexts)
{
    struct {
        const char* text;
        bool accepted;
    } cases[] = {{"1 ", false}, {"-1", false}, {" 1", true}, {"0", true}, {"abc", false},
                 {"2.5", true}, {"nan", false}, {"inf", false}, {"1e30", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialog->right_field->ChangeValue(wxString::FromUTF8(c.text));
        if (c.accepted) {
            EXPECT_TRUE(dialog->validate_margins());
        } else {
            t_message_box_seen seen;
            bool answer = true;
            // Each refusal shows one "Invalid number" error box, which the test dismisses with OK
            // before checking the answer.
            wxTEST_DIALOG(answer = dialog->validate_margins(), t_expect_message_box(seen, wxID_OK));
            EXPECT_FALSE(answer);
            EXPECT_EQ(seen.message, "Invalid number");
            EXPECT_EQ(seen.caption, "Error");
        }
    }
    // Blank fields take their defaults.
    dialog->label_margin_field->ChangeValue(wxT("   "));
    dialog->top_field->ChangeValue(wxT(""));
    dialog->right_field->ChangeValue(wxT("2"));
    EXPECT_TRUE(dialog->validate_margins());
    EXPECT_EQ(dialog->label_margin_field->GetValue(), wxT("0"));
    EXPECT_EQ(dialog->top_field->GetValue(), wxT("1"));
}

TEST_F(AdhesiveLabelsWindow, FocusOnTheFirstRefusedFieldInCheckOrder)
{
    t_adhesive_label_settings record;
    const t_adhesive_label_settings before = record;
    // label, bottom, top, left, right: bottom is refused before top and right.
    const int answer = show(record, [&](wxDialog&) {
        dialog->right_field->ChangeValue(wxT("x"));
        dialog->top_field->ChangeValue(wxT("-3"));
        dialog->bottom_field->ChangeValue(wxT("y"));
        t_message_box_seen seen;
        wxTEST_DIALOG(click_button(dialog->print_button), t_expect_message_box(seen, wxID_OK));
        process_events(50);
        EXPECT_EQ(seen.message, "Invalid number");
        EXPECT_EQ(wxWindow::FindFocus(), dialog->bottom_field);
        // A refusal keeps the dialog open, so Cancel is still needed to end it.
        EXPECT_TRUE(dialog->IsModal());  // still open
        click_button(dialog->cancel_button);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(record.paper_bottom_margin_percent, before.paper_bottom_margin_percent);
}

TEST_F(AdhesiveLabelsWindow, PrintStoresTheValues)
{
    t_adhesive_label_settings record;
    // A row count of 0 shows as 1 in the spin control and is stored back as 1.
    record.num_rows = 0;  // as read from a file
    record.num_cols = 4;
    record.show_size = 0;
    record.text1 = "Thanks";
    record.label_margin_percent = 0.5;
    const int answer = show(record, [&](wxDialog&) {
        EXPECT_EQ(dialog->rows_spin->GetValue(), 1);
        EXPECT_EQ(dialog->columns_spin->GetValue(), 4);
        EXPECT_EQ(dialog->label_margin_field->GetValue(), wxT("0.5"));
        EXPECT_EQ(dialog->custom_text->GetValue(), wxT("Thanks"));
        EXPECT_EQ(dialog->GetTitle(), wxT("Adhesive labels"));
        EXPECT_EQ(dialog->rows_label->GetLabel(), wxT("Rows"));
        EXPECT_EQ(dialog->paper_box->GetLabel(), wxT("Margins for paper (%)"));
        dialog->custom_text->ChangeValue(wxT("Ünïcode ✓  "));
        dialog->left_field->ChangeValue(wxT("2.5"));
        dialog->date_check->SetValue(false);
        click_button(dialog->print_button);
    });
    EXPECT_EQ(answer, adhesive_labels_print);
    EXPECT_EQ(record.num_rows, 1);
    EXPECT_EQ(record.num_cols, 4);
    EXPECT_EQ(record.paper_left_margin_percent, 2.5);
    EXPECT_EQ(record.label_margin_percent, 0.5);
    EXPECT_EQ(record.show_date, 0);
    EXPECT_EQ(record.show_size, 1);
    // Trailing spaces are trimmed from the custom text while the non-ASCII characters survive as
    // UTF-8.
    EXPECT_STREQ(record.text1.c_str(), "Ünïcode ✓");

    // Preview answers its own result; Cancel changes nothing.
    EXPECT_EQ(show(record, [&](wxDialog&) { click_button(dialog->preview_button); }), adhesive_labels_preview);
    const int cancelled = show(record, [&](wxDialog&) {
        dialog->left_field->ChangeValue(wxT("9"));
        dialog->rows_spin->SetValue(7);
        // Closing by the box answers Cancel, so neither the left margin of 9 nor the 7 rows reach
        // the record.
        click_close_box(dialog);
    });
    EXPECT_EQ(cancelled, wxID_CANCEL);
    EXPECT_EQ(record.paper_left_margin_percent, 2.5);
    EXPECT_EQ(record.num_rows, 1);
}

TEST_F(AdhesiveLabelsWindow, Screenshot)
{
    t_window_manager manager;
    t_adhesive_label_settings record;
    record.text1 = "Made by the workshop";
    show(record, [&](wxDialog&) {
        process_events(100);
        const std::string path = take_screenshot("adhesive_labels_window");
        // An empty path means no screenshot was taken, and then nothing is printed.
        if (!path.empty())
            std::printf("screenshot: %s\n", path.c_str());
        click_button(dialog->cancel_button);
    });
}
