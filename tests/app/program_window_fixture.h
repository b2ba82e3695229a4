// A started program whose settings skip the first start, for the tests of
// the main window's commands: its folders, the grids filled from lists, the
// cells and colours of the grids.
#ifndef TREVALO_TESTS_APP_PROGRAM_WINDOW_FIXTURE_H
#define TREVALO_TESTS_APP_PROGRAM_WINDOW_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/modalhook.h>

#include "app/main_trvl_window.h"
#include "data/parts_list.h"
#include "data/stock_list.h"
#include "support_wx/wx_app_harness.h"

class ProgramWindow : public ::testing::Test {
protected:
    // Starts with "interface.xml" holding `interface_xml`.
    void start(const std::string& interface_xml = "<data><first_start>0</first_start></data>");
    void TearDown() override;

    std::string product_folder() const { return home.documents() + "/brenlow/trevalo"; }
    // The grids emptied and filled from the lists.
    void fill_grids(const t_parts_list& parts, const t_stock_list& stock);
    // The sample parts and stock in the grids.
    void fill_sample();
    // Sixty different parts on the sample stock at a high level: a run of
    // seconds.
    void fill_long_run();
    // Text of a grid cell by column kind ("length", "width", ...).
    std::string parts_cell(int row, int column) const;
    // The rows of the parts grid that hold something.
    int filled_parts_rows() const;
    bool parts_row_grey(int row) const;
    // Clicks Start with the progress dialog running for real; answers the
    // message boxes shown (each answered OK).
    std::vector<t_message_box_record> run_start(int message_boxes = 0);
    // A mouse event on the drawing window; answers whether it was passed on.
    bool mouse(wxEventType type, int x, int y, bool left_down = false, int rotation = 0);
    // A command of the main window's menus and popups.
    void menu_command(int id);
    // A right click at (x, y) of the drawing window that must open the
    // waste popup, then Insert piece with the dialog answered OK on the
    // given length, width and label.
    void insert_piece_at(int x, int y, const char* length, const char* width, const char* label);

    t_temp_home home;
    t_main_trvl_window* window = nullptr;
};

// While it lives, message boxes are answered OK without being shown and
// their texts kept, however many come; other dialogs show as usual. For a
// run whose end may or may not bring a summary message.
class t_any_message_boxes : public wxModalDialogHook {
public:
    t_any_message_boxes() { Register(); }
    ~t_any_message_boxes() override { Unregister(); }
    std::vector<std::string> messages;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

std::string utf8(const wxString& text);

// Clicks `button` while the file dialog it shows answers `path` and the one
// message box that follows is answered OK; checks that box's text and
// caption.
void click_for_one_box(wxWindow* button, const std::string& path, const std::string& message,
                       const std::string& caption);

#endif
