// A frame holding the parts and stock grids as the main window's data page
// would, with the start-up column indices and layout defaults in force.
#pragma once

#include <string>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "data/interface_defaults.h"
#include "gui/parts_grid.h"
#include "gui/stock_grid.h"
#include "support_wx/wx_test_harness.h"

class t_grid_frame {
public:
    // The global layout pointer is switched to this frame's layout before the defaults and column
    // indices are set up. The destructor puts it back, so a test leaves no layout of its own in
    // g_interface_settings.
    t_grid_frame()
    {
        previous_layout = g_interface_settings.layout;
        g_interface_settings.layout = &layout;
        init_interface_layout_defaults();
        init_column_indices();
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Grids"), wxPoint(20, 20), wxSize(1200, 900));
        parts = new t_parts_grid(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER,
                                 wxASCII_STR("grid"));
        // Each grid is initialised, labelled and given its column widths, in that order, before it
        // goes into the sizer.
        parts->init_grid();
        parts->set_column_labels();
        parts->apply_column_widths();
        stock = new t_stock_grid(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER,
                                 wxASCII_STR("grid"));
        stock->init_grid();
        stock->set_column_labels();
        stock->apply_column_widths();
        // Each grid gets half of the frame, whatever its full size.
        parts->SetMinSize(wxSize(600, 200));
        stock->SetMinSize(wxSize(600, 200));
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(parts, 1, wxEXPAND | wxALL, 4);
        sizer->Add(stock, 1, wxEXPAND | wxALL, 4);
        frame->SetSizer(sizer);
        frame->Layout();
        frame->Show();
        // Events are processed so the frame is shown and laid out before a test reads or draws the
        // grids.
        process_events(50);
    }
    ~t_grid_frame()
    {
        // Destroy on a frame defers its deletion, so pending events are processed before the
        // previous layout pointer is restored.
        frame->Destroy();
        process_events(20);
        g_interface_settings.layout = previous_layout;
    }
    // Copying is deleted because two copies would destroy the same frame and restore the layout
    // twice.
    t_grid_frame(const t_grid_frame&) = delete;
    t_grid_frame& operator=(const t_grid_frame&) = delete;

    t_interface_layout layout;
    t_interface_layout* previous_layout = nullptr;
    wxFrame* frame = nullptr;
    t_parts_grid* parts = nullptr;
    t_stock_grid* stock = nullptr;
};

// A grid row as tab-separated texts.
inline std::string grid_row_text(const wxGrid& grid, int row)
{
    std::string line;
    for (int column = 0; column < grid.GetNumberCols(); ++column)
        line += (column ? "\t" : "") + grid.GetCellValue(row, column).utf8_string();
    return line;
}

inline void set_grid_row(wxGrid& grid, int row, const std::string& line)
{
    size_t start = 0;
    for (int column = 0; column < grid.GetNumberCols(); ++column) {
        size_t tab = line.find('\t', start);
        // After the last tab, start moves past the end of the line. The remaining columns then get
        // "" instead of calling substr beyond the end, which would throw: "a" on three columns
        // gives "a", "" and "".
        std::string text = start <= line.size() ? line.substr(start, tab == std::string::npos ? std::string::npos
                                                                                                : tab - start)
                                                : "";
        grid.SetCellValue(row, column, wxString::FromUTF8(text.c_str()));
        start = tab == std::string::npos ? line.size() + 1 : tab + 1;
    }
}
