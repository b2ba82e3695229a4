// Accept and Undo Accept after a run, the grouping check box, the statistics
// window and the adhesive labels command on the real main window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/prntbase.h>
#include <wx/tglbtn.h>

#include "app/main_trvl_window.h"
#include "app/trvl_app.h"
#include "app/ui_hooks.h"
#include "app_test_support.h"
#include "data/interface_settings.h"
#include "data/project_file.h"
#include "data/sheet_result_list.h"
#include "drawing/drawing_test_util.h"
#include "drawing/drawing_wx/adhesive_labels_window.h"
#include "drawing/drawing_wx/printout_adhesive_labels.h"
#include "drawing/drawing_wx/statistics_trvl_window.h"
#include "drawing/layout_view.h"
#include "gui/parts_grid.h"
#include "gui/project_save_load_options_window.h"
#include "gui/project_selector_window.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "program_window_fixture.h"
#include "project/cutting_project.h"
#include "preview_frame.h"
#include "same_items.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace drawing_test;

void command(t_main_trvl_window* window, void (t_main_trvl_window::*handler)(wxCommandEvent&))
{
    // A default-built event with no id or source object is passed straight to the member handler,
    // so each handler runs as if clicked, without the event loop or a real control.
    wxCommandEvent event;
    (window->*handler)(event);
}

// Counts the entries directly inside folder, files and subfolders alike, without recursing; the
// Accept test compares counts before and after to see how many backups were written.
size_t files_in(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

// Keeps only the sizer children that are toggle buttons, in sizer order; items with no window, or
// windows of any other kind, are skipped because dynamic_cast gives null for them.
std::vector<wxToggleButton*> layout_buttons(t_main_trvl_window* window)
{
    std::vector<wxToggleButton*> buttons;
    for (wxSizerItem* item : window->results_list_sizer->GetChildren())
        if (wxToggleButton* button = dynamic_cast<wxToggleButton*>(item->GetWindow()))
            buttons.push_back(button);
    return buttons;
}

// Labels come back in the same order as the buttons, so one vector comparison checks both how many
// buttons there are and what each one says.
std::vector<std::string> button_labels(t_main_trvl_window* window)
{
    std::vector<std::string> labels;
    for (wxToggleButton* button : layout_buttons(window))
        labels.push_back(utf8(button->GetLabel()));
    return labels;
}

// Setting the value alone does not run the handler, so the handler is called right after and reads
// the new state of the check box.
void click_group(t_main_trvl_window* window, bool on)
{
    window->group_layouts_check_box->SetValue(on);
    command(window, &t_main_trvl_window::on_group_layouts_clicked);
}

// Every call builds an identical result: a 2800 by 2070 board holding one 1000 by 500 piece at the
// origin, with quantity 1. Pushing two or three of them gives layouts that grouping folds into one
// button.
t_sheet_result* equal_layout()
{
    t_sheet_result* layout = new t_sheet_result();
    set_board(*layout, 2800, 2070);
    add_piece(*layout, 0, 0, 1000, 500, 0x00C000);
    layout->quantity = 1;
    return layout;
}

using AcceptAndGrouping = ProgramWindow;

TEST_F(AcceptAndGrouping, AcceptAfterARunThenUndo)
{
    start();
    fill_sample();
    run_start();
    ASSERT_GT(g_project->rectangular_results->count(), 0);
    ASSERT_EQ(g_layout_view.accept_state, 1);
    // Clears the modified flag and disables the save button so the later checks can only pass if
    // Accept set them again.
    window->parts_grid->modified = 0;
    window->save_parts_button->Enable(false);

    t_parts_list parts_before;
    window->parts_grid->grid_to_list(parts_before);
    t_stock_list stock_before;
    window->stock_grid->grid_to_list(stock_before);
    const std::string stock_file = utf8(g_app_paths.stock_file);
    const std::string backups = utf8(g_app_paths.backup_folder);
    // The stock file is removed first, so its existence after Accept shows that Accept wrote it.
    fs::remove(stock_file);
    const size_t backups_before = files_in(backups);

    {
        // The script expects no dialogs, and the empty message box list below confirms that Accept
        // asked no questions.
        t_dialog_script script;  // Accept asks nothing
        command(window, &t_main_trvl_window::on_accept_clicked);
        EXPECT_TRUE(script.message_boxes().empty());
    }
    t_stock_list stock_accepted;
    window->stock_grid->grid_to_list(stock_accepted);
    // The used sheets are taken off their rows (wastes may be added below).
    ASSERT_GE(stock_accepted.count, stock_before.count);
    // Only the first stock_before.count rows are compared, because rows past them are the added
    // wastes. At least one row must actually drop, or nothing was taken from stock.
    bool lowered = false;
    for (int32_t i = 0; i < stock_before.count; ++i) {
        EXPECT_LE(stock_accepted.items[i].quantity, stock_before.items[i].quantity) << i;
        lowered = lowered || stock_accepted.items[i].quantity < stock_before.items[i].quantity;
    }
    EXPECT_TRUE(lowered);
    ASSERT_TRUE(fs::exists(stock_file));
    t_stock_list stock_saved;
    ASSERT_TRUE(load_stock_file(stock_saved, stock_file.c_str()));
    EXPECT_TRUE(same_items(stock_saved, stock_accepted));
    // Exactly one new entry in the backup folder, written by this Accept.
    EXPECT_EQ(files_in(backups), backups_before + 1);
    EXPECT_EQ(g_layout_view.accept_state, 2);
    EXPECT_EQ(utf8(window->accept_button->GetLabel()), "Undo Accept\n");
    EXPECT_TRUE(window->accept_button->IsEnabled());
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());

    // Grouping keeps an accepted result accepted.
    const bool grouped = window->group_layouts_check_box->GetValue();
    // Toggling twice puts the check box back to its starting value, and the result must stay
    // accepted through both regroupings.
    click_group(window, !grouped);
    EXPECT_EQ(utf8(window->accept_button->GetLabel()), "Undo Accept\n");
    click_group(window, grouped);
    EXPECT_EQ(g_layout_view.accept_state, 2);

    // Undo puts both grids back and writes nothing.
    const std::string saved_bytes = file_bytes(stock_file);
    // Reset again so the check below shows that Undo also marks the parts grid as modified.
    window->parts_grid->modified = 0;
    {
        t_dialog_script script;
        command(window, &t_main_trvl_window::on_accept_clicked);
    }
    t_parts_list parts_after;
    window->parts_grid->grid_to_list(parts_after);
    t_stock_list stock_after;
    window->stock_grid->grid_to_list(stock_after);
    EXPECT_TRUE(same_items(parts_after, parts_before));
    EXPECT_TRUE(same_items(stock_after, stock_before));
    EXPECT_EQ(file_bytes(stock_file), saved_bytes);
    EXPECT_EQ(files_in(backups), backups_before + 1);
    EXPECT_EQ(g_layout_view.accept_state, 0);
    EXPECT_EQ(utf8(window->accept_button->GetLabel()), "Accept\n");
    EXPECT_EQ(window->parts_grid->modified, 1);

    // State 0: nothing happens.
    command(window, &t_main_trvl_window::on_accept_clicked);
    window->stock_grid->grid_to_list(stock_after);
    EXPECT_TRUE(same_items(stock_after, stock_before));
}

TEST_F(AcceptAndGrouping, AcceptIsRefusedWhileARunIsActive)
{
    start();
    fill_sample();
    run_start();
    ASSERT_EQ(g_layout_view.accept_state, 1);
    t_stock_list stock_before;
    window->stock_grid->grid_to_list(stock_before);
    // begin_run marks a run as active, so the click that follows happens during a run. end_run is
    // called straight after it, so the checks below see an idle project.
    ASSERT_TRUE(g_project->begin_run());
    command(window, &t_main_trvl_window::on_accept_clicked);
    g_project->end_run();
    t_stock_list stock_after;
    window->stock_grid->grid_to_list(stock_after);
    EXPECT_TRUE(same_items(stock_after, stock_before));
    EXPECT_EQ(g_layout_view.accept_state, 1);
    // The test expects parts_backup to stay null when the click was refused, with the stock grid
    // and accept_state unchanged.
    EXPECT_EQ(g_project->parts_backup, nullptr) << "nothing was accepted";
}

TEST_F(AcceptAndGrouping, GroupTwoEqualLayouts)
{
    start();
    // The two results are pushed straight into the project, and results_from_file is set to 0, so
    // they count as a run's results and Accept stays available.
    g_project->rectangular_results->push_back(equal_layout());
    g_project->rectangular_results->push_back(equal_layout());
    g_layout_view.results_from_file = 0;

    click_group(window, true);
    EXPECT_EQ(g_interface_settings.settings.group_similar_layout, 1);
    // Two equal layouts become a single button with a (2x) suffix. Its tooltip quantity of 2
    // equals the two quantities of 1 added together, and the first result becomes the current
    // layout.
    ASSERT_EQ(button_labels(window), (std::vector<std::string>{"# 1  (2x)"}));
    EXPECT_EQ(utf8(layout_buttons(window)[0]->GetToolTipText()), "Quantity:2");
    EXPECT_EQ(window->selected_layout_button, layout_buttons(window)[0]);
    EXPECT_TRUE(window->selected_layout_button->GetValue());
    EXPECT_EQ(g_layout_view.current_layout, g_project->rectangular_results->at(0));
    EXPECT_EQ(g_layout_view.accept_state, 1);
    EXPECT_EQ(utf8(window->accept_button->GetLabel()), "Accept\n");

    // Ungrouping gives one button per result again, with only the first one pressed and index 0
    // current.
    click_group(window, false);
    EXPECT_EQ(g_interface_settings.settings.group_similar_layout, 0);
    EXPECT_EQ(button_labels(window), (std::vector<std::string>{"# 1", "# 2"}));
    EXPECT_EQ(g_layout_view.current_layout_index, 0);
    EXPECT_TRUE(layout_buttons(window)[0]->GetValue());
    EXPECT_FALSE(layout_buttons(window)[1]->GetValue());

    // Results read from a file offer no Accept.
    g_layout_view.results_from_file = 1;
    click_group(window, true);
    EXPECT_EQ(g_layout_view.accept_state, 0);
    EXPECT_FALSE(window->accept_button->IsEnabled());
}

TEST_F(AcceptAndGrouping, OpenedProjectOfThreeEqualLayoutsGroups)
{
    start();
    const std::string path = home.path() + "/three.xml";
    {
        t_cutting_project maker;
        maker.make_sample_data();
        for (int i = 0; i < 3; ++i)
            maker.rectangular_results->push_back(equal_layout());
        // The file holds sample parts and stock plus three identical layouts. Every other optional
        // section is passed as null.
        ASSERT_TRUE(save_project_file(path.c_str(), maker.parts, maker.stock, maker.technical_parameters, nullptr,
                                      maker.rectangular_results, nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    // Grouping is switched on before opening, so the opened results show as one (3x) button and
    // the check box follows the setting.
    g_interface_settings.settings.group_similar_layout = 1;
    window->parts_grid->modified = 0;
    // The sample rows name a material, which the grids do not keep: the
    // window says so once the project is shown.
    {
        t_dialog_script script;
        // The dialogs come in this order: the selector answers open, the file dialog gives path,
        // the load options dialog is confirmed, and one info box is dismissed.
        script.expect_code<t_project_selector_window>(project_selector_open)
            .expect_file_path(path)
            .expect_code<t_project_save_load_options_window>(wxID_OK)
            .expect_message_box(wxID_OK);
        command(window, &t_main_trvl_window::on_project_clicked);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        EXPECT_EQ(script.message_boxes()[0].caption, "Info");
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the path and the materials notice.
        EXPECT_EQ(script.message_boxes()[0].message.rfind(path + "\nholds what this window does not keep: materials.\n",
                                                          0),
                  0u)
            << script.message_boxes()[0].message;
        EXPECT_EQ(button_labels(window), (std::vector<std::string>{"# 1  (3x)"}));
    }
    EXPECT_TRUE(window->group_layouts_check_box->GetValue());
    EXPECT_EQ(button_labels(window), (std::vector<std::string>{"# 1  (3x)"}));
    EXPECT_EQ(g_layout_view.results_from_file, 1);
    EXPECT_EQ(g_layout_view.accept_state, 0);
    EXPECT_FALSE(window->accept_button->IsEnabled());
    EXPECT_TRUE(window->save_image_button->IsEnabled());
}

TEST_F(AcceptAndGrouping, StatisticsKeepTheColumnWidthsOfOk)
{
    start();
    fill_sample();
    run_start();
    // Builds a dialog action that checks the title, sets the width of column 0, then closes the
    // dialog with the given answer.
    auto set_width = [](int width, int answer) {
        return [width, answer](wxDialog& dialog) {
            auto& statistics = static_cast<t_statistics_trvl_window&>(dialog);
            EXPECT_EQ(utf8(statistics.GetTitle()), "Statistics");
            statistics.utilized_parts_grid->SetColSize(0, width);
            return answer;
        };
    };
    // Reapplies the saved interface layout the way showing the window does, then checks the width
    // of column 0 and cancels.
    auto expect_width = [](int width) {
        return [width](wxDialog& dialog) {
            // As its showing does: the widths from the interface layout.
            auto& statistics = static_cast<t_statistics_trvl_window&>(dialog);
            statistics.apply_column_widths(g_interface_settings.layout);
            EXPECT_EQ(statistics.utilized_parts_grid->GetColSize(0), width);
            return static_cast<int>(wxID_CANCEL);
        };
    };
    t_dialog_script script;
    // The first showing sets 137 and closes with OK, and the second sees 137. The third sets 151
    // but cancels, so the fourth still sees 137. The four clicks below use up the four scripted
    // actions in order.
    script.expect_action<t_statistics_trvl_window>(set_width(137, wxID_OK))
        .expect_action<t_statistics_trvl_window>(expect_width(137))
        .expect_action<t_statistics_trvl_window>(set_width(151, wxID_CANCEL))
        .expect_action<t_statistics_trvl_window>(expect_width(137));
    for (int i = 0; i < 4; ++i)
        command(window, &t_main_trvl_window::on_statistics_clicked);
}

// These globals count calls to the print hook and hold the label count of the last labels
// printout. They are never reset, so the later expectation of 1 holds only while a single print
// goes through the hook.
int g_label_prints = 0;
int64_t g_printed_labels = 0;

// Installed through set_print_function. It counts each call, records label_count only when the
// printout is an adhesive labels printout, and returns true without printing anything.
bool record_labels(wxWindow*, wxPrintout* printout)
{
    ++g_label_prints;
    if (auto* labels = dynamic_cast<t_printout_adhesive_labels*>(printout))
        g_printed_labels = labels->label_count;
    return true;
}

TEST_F(AcceptAndGrouping, AdhesiveLabels)
{
    start();
    t_parts_list parts;
    // Two rows of quantity 3 and 5, both marked for use, so the dialog should report 3 + 5 = 8
    // labels.
    for (int32_t quantity : {3, 5}) {
        t_part part;
        part.length = number(500);
        part.width = number(300);
        part.quantity = quantity;
        part.use_it = 1;
        parts.push_back(part);
    }
    fill_grids(parts, t_stock_list());
    const int32_t rows_before = g_interface_settings.demand_labels.num_rows;
    const int project_parts_before = g_project->parts->count;

    // Cancel shows the count and keeps the settings even when edited.
    {
        t_dialog_script script;
        script.expect_action<t_adhesive_labels_window>([](wxDialog& dialog) {
            auto& labels = static_cast<t_adhesive_labels_window&>(dialog);
            EXPECT_EQ(utf8(labels.count_text->GetLabel()), "8");
            EXPECT_EQ(utf8(labels.GetTitle()), "Adhesive labels");
            // The rows spin is changed before cancelling, and the check after the block shows that
            // Cancel discards that edit.
            labels.rows_spin->SetValue(labels.rows_spin->GetValue() + 1);
            return static_cast<int>(wxID_CANCEL);
        });
        command(window, &t_main_trvl_window::on_adhesive_labels_clicked);
    }
    EXPECT_EQ(g_interface_settings.demand_labels.num_rows, rows_before);
    // The project's own parts list keeps its count, which shows the command works from the grid
    // without rebuilding the project's parts.
    EXPECT_EQ(g_project->parts->count, project_parts_before) << "the project's parts are not rebuilt";

    // Print takes the dialog's values and prints the eight labels.
    const t_print_function previous = set_print_function(record_labels);
    {
        t_dialog_script script;
        script.expect_action<t_adhesive_labels_window>([](wxDialog& dialog) {
            auto& labels = static_cast<t_adhesive_labels_window&>(dialog);
            labels.rows_spin->SetValue(labels.rows_spin->GetValue() + 1);
            return static_cast<int>(adhesive_labels_print);
        });
        command(window, &t_main_trvl_window::on_adhesive_labels_clicked);
    }
    set_print_function(previous);
    EXPECT_EQ(g_label_prints, 1);
    EXPECT_EQ(g_printed_labels, 8);
    // Print keeps the edited row count, unlike Cancel above.
    EXPECT_EQ(g_interface_settings.demand_labels.num_rows, rows_before + 1);

    // Preview: the app-modal frame over the labels.
    {
        t_dialog_script script;
        script.expect_code<t_adhesive_labels_window>(adhesive_labels_preview);
        command(window, &t_main_trvl_window::on_adhesive_labels_clicked);
    }
    // The preview frame is app-modal, so the main window is disabled while it is open and enabled
    // again once it is closed.
    wxPreviewFrame* frame = open_preview_frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(utf8(frame->GetTitle()), "Print Preview");
    EXPECT_FALSE(window->IsEnabled());
    close_preview_frame(frame);
    EXPECT_TRUE(window->IsEnabled());

    // Only rows of quantity 0: the message, no dialog.
    for (int32_t i = 0; i < parts.count; ++i)
        parts.items[i].quantity = 0;
    fill_grids(parts, t_stock_list());
    t_dialog_script script;
    script.expect_message_box(wxID_OK);
    command(window, &t_main_trvl_window::on_adhesive_labels_clicked);
    ASSERT_EQ(script.message_boxes().size(), 1u);
    EXPECT_EQ(script.message_boxes()[0].message, "The data are empty!");
    EXPECT_EQ(script.message_boxes()[0].caption, "Info");
}

}  // namespace
