/*
 * Shows the statistics of the current 2-D result as six read-only grids on notebook tabs.
 * create_controls builds the buttons, grids and Copy popup once; each showing runs set_labels,
 * apply_column_widths, apply_fonts and fill_grids in that order, so labels, widths and fonts are
 * in place before the rows are refilled from g_project. Save and Print work from what the grids
 * display: Save asks for CSV options and a path, then read_grids feeds write_statistics_csv; Print
 * wraps the current page's grid in a t_printout_grid and hands it to the replaceable print
 * function. A right click on the cuts grid stores the cell in two globals that on_copy reads.
 */
#include "drawing/drawing_wx/statistics_trvl_window.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>

#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "drawing/drawing_wx/print_statistics_options_window.h"
#include "drawing/drawing_wx/printout_grid.h"
#include "drawing/statistics_csv.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "foundation/number_text.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

// Set elsewhere; the destructor clears it only when it still points at the window being destroyed.
t_statistics_trvl_window* g_statistics_window = nullptr;
// Both stay at the last right-clicked cell until the next right click, even across refills.
int32_t g_statistics_popup_row = 0;
int32_t g_statistics_popup_col = 0;

namespace {

// Replaced through set_statistics_print_function, which never leaves it null.
t_statistics_print_function g_statistics_print_function = print_with_dialog;

wxString text_of(int entry) { return wxString::FromUTF8(ui_text(entry)); }

// A null buffer from a failed conversion gives an empty string instead of constructing from null.
std::string utf8_of(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// One width list of the interface layout.
struct t_width_list {
    // Points into the interface layout, so apply_column_widths and store_column_widths write the
    // stored lists directly.
    int32_t* widths;
    int32_t count;
};

template <int N>
t_width_list width_list(t_column_widths<N>& list)
{
    // The stored count is clamped to the array size, e.g. a count of 12 in an 8-entry list gives
    // 8, so no entry past the array is read or written.
    return {list.widths, std::min<int32_t>(list.count, N)};
}

// statistics_misc and any unknown page both map to the misc width list.
t_width_list width_list_of_page(t_interface_layout& layout, int page)
{
    switch (page) {
    case statistics_utilized_parts:
        return width_list(layout.DemandUtilizationColsWidth2D);
    case statistics_utilized_stock:
        return width_list(layout.InventoryUtilizationColsWidth2D);
    case statistics_cuts:
        return width_list(layout.CutsColsWidth2D);
    case statistics_reused_waste:
        return width_list(layout.ReusedWasteColsWidth2D);
    case statistics_garbage_waste:
        return width_list(layout.GarbageWasteColsWidth2D);
    default:
        return width_list(layout.MiscelColsWidth2D);
    }
}

// The small pictures of the buttons and of Copy, drawn here so that no icon
// theme is needed.
enum class t_picture { save, print, copy };

// The memory dc sits in an inner scope so it is destroyed, releasing the bitmap, before the bitmap
// is returned.
wxBitmap button_picture(t_picture kind)
{
    wxBitmap picture(16, 16);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(40, 40, 40)));
        switch (kind) {
        case t_picture::save:  // a disk
            dc.SetBrush(wxBrush(wxColour(60, 90, 170)));
            dc.DrawRectangle(1, 1, 14, 14);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(4, 2, 8, 5);
            break;
        case t_picture::print:  // a printer with its sheet
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(4, 1, 8, 6);
            dc.SetBrush(wxBrush(wxColour(120, 120, 120)));
            dc.DrawRectangle(1, 6, 14, 7);
            break;
        case t_picture::copy:  // two sheets
            dc.SetBrush(wxBrush(wxColour(220, 220, 220)));
            dc.DrawRectangle(1, 1, 9, 11);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(6, 4, 9, 11);
            break;
        }
    }
    return picture;
}

// The low byte is red, e.g. 0x0000FF gives (255, 0, 0) and 0xFF0000 gives blue.
wxColour colour_of(int32_t bgr) { return wxColour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// All control pointers start null and are set by create_controls.
t_statistics_trvl_window::t_statistics_trvl_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                                   const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxASCII_STR("dialog")),
      save_button(nullptr), print_button(nullptr), notebook(nullptr), popup_menu(nullptr), copy_item(nullptr),
      utilized_parts_grid(nullptr), utilized_stock_grid(nullptr), cuts_grid(nullptr), reused_waste_grid(nullptr),
      garbage_waste_grid(nullptr), misc_grid(nullptr)
{
    // The program's icon, as the main window carries it.
    if (auto* top = wxDynamicCast(parent, wxTopLevelWindow))
        SetIcons(top->GetIcons());
    // Controls exist before the show and size handlers are bound, so those handlers never see null
    // grids.
    create_controls();
    Bind(wxEVT_SHOW, &t_statistics_trvl_window::on_show, this);
    Bind(wxEVT_SIZE, &t_statistics_trvl_window::on_size, this);
}

t_statistics_trvl_window::~t_statistics_trvl_window()
{
    // The popup menu is attached to no window and only shown on demand, so the dialog deletes it
    // itself.
    delete popup_menu;
    popup_menu = nullptr;
    if (g_statistics_window == this)
        g_statistics_window = nullptr;
}

// The array's order is the page numbering, so page n gives the grid on tab n; any page outside
// 0..5, including the −1 of no selection, gives null.
wxGrid* t_statistics_trvl_window::grid_of_page(int page) const
{
    wxGrid* const grids[statistics_page_count] = {utilized_parts_grid, utilized_stock_grid, cuts_grid,
                                                  reused_waste_grid,   garbage_waste_grid,  misc_grid};
    return page >= 0 && page < statistics_page_count ? grids[page] : nullptr;
}

void t_statistics_trvl_window::create_controls()
{
    // Placeholder English labels; set_labels replaces them with ui_text texts on every showing.
    save_button = new wxButton(this, wxID_ANY, wxT("Save"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, wxASCII_STR("button"));
    save_button->SetBitmap(button_picture(t_picture::save), wxLEFT);
    print_button = new wxButton(this, wxID_ANY, wxT("Print"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxASCII_STR("button"));
    print_button->SetBitmap(button_picture(t_picture::print), wxLEFT);
    save_button->Bind(wxEVT_BUTTON, &t_statistics_trvl_window::on_save_clicked, this);
    print_button->Bind(wxEVT_BUTTON, &t_statistics_trvl_window::OnPrintClicked, this);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(save_button, 0);
    buttons->Add(print_button, 0);

    // 800 x 600 is the notebook's initial size, which SetSizerAndFit then takes into the dialog's
    // size.
    notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(800, 600), 0, wxASCII_STR("notebook"));
    const wxChar* tabs[statistics_page_count] = {wxT("Utilized parts"), wxT("Utilized stock"), wxT("Cuts"),
                                                 wxT("Reused waste"),   wxT("Garbage waste"),  wxT("Misc")};
    // Pointers to the members, so the loop below can store each new grid into its field.
    wxGrid** grids[statistics_page_count] = {&utilized_parts_grid, &utilized_stock_grid, &cuts_grid,
                                             &reused_waste_grid,   &garbage_waste_grid,  &misc_grid};
    wxFont grid_font;
    font_info_to_wx_font(grid_font, g_interface_settings.settings.font_grid);
    for (int page = 0; page < statistics_page_count; ++page) {
        wxGrid* grid =
            new wxGrid(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED, wxASCII_STR("grid"));
        if (page == statistics_utilized_parts)
            grid->SetWindowVariant(wxWINDOW_VARIANT_LARGE);
        *grids[page] = grid;
        grid->EnableEditing(false);
        grid->SetDefaultColSize(65, false);
        const int columns = int(statistics_column_entries(page).size());
        // Only the misc grid gets its fixed row count here; the others start with no rows and get
        // them in fill_grids. The column count comes from the page's column entries.
        grid->CreateGrid(page == statistics_misc ? statistics_misc_row_count : 0, columns, wxGrid::wxGridSelectCells);
        grid->EnableDragColMove(false);
        grid->SetRowLabelSize(35);
        grid->SetColMinimalAcceptableWidth(30);
        grid->SetRowMinimalAcceptableHeight(20);
        grid->SetLabelFont(grid_font);
        grid->SetDefaultCellFont(grid_font);
        grid->AutoSizeRows(false);
        // Only the first page is selected.
        notebook->AddPage(grid, tabs[page], page == 0);
    }
    wxGridCellAttr* wrapped = new wxGridCellAttr;
    // The grid owns the attribute once it is set on the column, so it is not deleted here.
    wrapped->SetRenderer(new wxGridCellAutoWrapStringRenderer);
    cuts_grid->SetColAttr(statistics_cuts_column, wrapped);
    // Resizing the cuts column rewraps its texts, so rows are fitted again in on_cuts_col_size.
    cuts_grid->Bind(wxEVT_GRID_COL_SIZE, &t_statistics_trvl_window::on_cuts_col_size, this);
    cuts_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &t_statistics_trvl_window::on_cuts_cell_right_click, this);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(buttons, 0, wxEXPAND | wxTOP, 10);
    top->Add(notebook, 1, wxEXPAND | wxTOP, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    // Sizes the dialog to fit the buttons, the notebook and the OK and Cancel row.
    SetSizerAndFit(top);

    popup_menu = new wxMenu;
    // statistics_copy_id ties this item to the on_copy handler bound on the dialog, which the Copy
    // choice reaches as a command event.
    copy_item = new wxMenuItem(popup_menu, statistics_copy_id, wxT("Copy"), wxEmptyString);
    copy_item->SetBitmap(button_picture(t_picture::copy));
    popup_menu->Append(copy_item);
    Bind(wxEVT_MENU, &t_statistics_trvl_window::on_copy, this, statistics_copy_id);
}

void t_statistics_trvl_window::set_labels()
{
    // Both button texts come from ui_text entries, like the tab and column texts below.
    save_button->SetLabel(text_of(275));
    print_button->SetLabel(text_of(238));
    const std::vector<std::string> misc_rows = statistics_misc_row_labels();
    for (int page = 0; page < statistics_page_count; ++page) {
        notebook->SetPageText(page, text_of(statistics_tab_entry(page)));
        wxGrid* grid = grid_of_page(page);
        const std::vector<int>& columns = statistics_column_entries(page);
        // Bounded by both the entry list and the grid's columns, so a mismatch between them is
        // skipped instead of overrunning either.
        for (int c = 0; c < int(columns.size()) && c < grid->GetNumberCols(); ++c)
            grid->SetColLabelValue(c, text_of(columns[c]));
    }
    // Misc row labels are bounded in the same way by the labels given and the grid's fixed row
    // count.
    for (int r = 0; r < int(misc_rows.size()) && r < misc_grid->GetNumberRows(); ++r)
        misc_grid->SetRowLabelValue(r, wxString::FromUTF8(misc_rows[r].c_str()));
}

void t_statistics_trvl_window::apply_column_widths(t_interface_layout* layout)
{
    if (!layout)
        return;
    // Each page is handled on its own, so the order here has no effect.
    for (int page : {statistics_utilized_parts, statistics_utilized_stock, statistics_reused_waste,
                     statistics_garbage_waste, statistics_cuts, statistics_misc}) {
        wxGrid* grid = grid_of_page(page);
        const t_width_list list = width_list_of_page(*layout, page);
        // An empty list leaves the page's widths as they are; entry 0 belongs to the row labels.
        if (list.count < 1)
            continue;
        grid->SetRowLabelSize(list.widths[0]);
        // Column c takes entry c + 1; e.g. a list of 4 entries sets columns 0 to 2 only.
        for (int c = 0; c < grid->GetNumberCols() && c + 1 < list.count; ++c) {
            // A width of 24 or less is raised to 25 in the stored list itself, e.g. 10 becomes 25,
            // so store_column_widths later keeps the raised value.
            if (list.widths[c + 1] <= 24)
                list.widths[c + 1] = 25;
            grid->SetColSize(c, list.widths[c + 1]);
        }
    }
}

// Mirrors apply_column_widths: entry 0 the row-label width, entry c + 1 column c, and no more
// columns than the list holds.
void t_statistics_trvl_window::store_column_widths(t_interface_layout* layout) const
{
    if (!layout)
        return;
    for (int page = 0; page < statistics_page_count; ++page) {
        const wxGrid* grid = grid_of_page(page);
        const t_width_list list = width_list_of_page(*layout, page);
        if (list.count < 1)
            continue;
        list.widths[0] = grid->GetRowLabelSize();
        for (int c = 0; c < grid->GetNumberCols() && c + 1 < list.count; ++c)
            list.widths[c + 1] = grid->GetColSize(c);
    }
}

// Fonts are read from the settings on every showing, so a font changed in the settings since the
// last showing takes effect here.
void t_statistics_trvl_window::apply_fonts()
{
    wxFont grid_font;
    font_info_to_wx_font(grid_font, g_interface_settings.settings.font_grid);
    for (int page = 0; page < statistics_page_count; ++page) {
        grid_of_page(page)->SetLabelFont(grid_font);
        grid_of_page(page)->SetDefaultCellFont(grid_font);
    }
}

void t_statistics_trvl_window::fill_grids()
{
    t_statistics_tables tables;
    // Without a project an empty default project is used, so the tables are still built.
    if (g_project) {
        fill_statistics_tables(tables, *g_project);
    } else {
        const t_cutting_project nothing;
        fill_statistics_tables(tables, nothing);
    }
    wxFont grid_font;
    font_info_to_wx_font(grid_font, g_interface_settings.settings.font_grid);
    for (int page = 0; page < statistics_page_count; ++page) {
        wxGrid* grid = grid_of_page(page);
        const t_statistics_table& table = tables.pages[page];
        // Holds back repainting until this page is fully refilled.
        wxGridUpdateLocker batch(grid);
        // The misc grid keeps its fixed rows; every other grid is emptied and gets exactly the
        // table's row count.
        if (page != statistics_misc) {
            if (grid->GetNumberRows() > 0)
                grid->DeleteRows(0, grid->GetNumberRows());
            if (table.row_count() > 0)
                grid->AppendRows(table.row_count());
        }
        // Also bounded by the grid's rows, so misc table rows beyond the fixed count are dropped.
        for (int r = 0; r < table.row_count() && r < grid->GetNumberRows(); ++r) {
            const std::vector<std::string>& row = table.cells[r];
            for (int c = 0; c < int(row.size()) && c < grid->GetNumberCols(); ++c)
                grid->SetCellValue(r, c, wxString::FromUTF8(row[c].c_str()));
            // row_colours may be shorter than the rows; rows without a colour keep their
            // background in the colour column.
            if (r < int(table.row_colours.size()))
                grid->SetCellBackgroundColour(r, statistics_parts_color_column, colour_of(table.row_colours[r]));
        }
        grid->SetDefaultCellFont(grid_font);
        // Row heights are fitted after the cell texts are set, so wrapped cut texts get their full
        // height.
        grid->AutoSizeRows(true);
    }
}

void t_statistics_trvl_window::read_grids(t_statistics_tables& tables) const
{
    for (int page = 0; page < statistics_page_count; ++page) {
        wxGrid* grid = grid_of_page(page);
        t_statistics_table& table = tables.pages[page];
        // Each table is reset first, so nothing remains from a previous read.
        table = t_statistics_table();
        table.tab_label = utf8_of(notebook->GetPageText(page));
        for (int c = 0; c < grid->GetNumberCols(); ++c) {
            table.column_labels.push_back(utf8_of(grid->GetColLabelValue(c)));
            table.column_widths.push_back(grid->GetColSize(c));
        }
        for (int r = 0; r < grid->GetNumberRows(); ++r) {
            table.row_labels.push_back(utf8_of(grid->GetRowLabelValue(r)));
            std::vector<std::string> row;
            for (int c = 0; c < grid->GetNumberCols(); ++c)
                row.push_back(grid->GetTable() ? utf8_of(grid->GetCellValue(r, c)) : std::string());
            table.cells.push_back(row);
        }
    }
}

void t_statistics_trvl_window::on_show(wxShowEvent& event)
{
    // Hiding does nothing; every showing refills, so the grids follow the current results.
    if (event.IsShown()) {
        set_labels();
        apply_column_widths(g_interface_settings.layout);
        apply_fonts();
        fill_grids();
    }
    // Skipping lets the dialog's own show handling run as well.
    event.Skip();
}

void t_statistics_trvl_window::on_size(wxSizeEvent& event)
{
    // After a resize the wrapped cuts texts may need other heights, so rows are fitted again.
    if (cuts_grid)
        cuts_grid->AutoSizeRows(true);
    event.Skip();
}

void t_statistics_trvl_window::on_cuts_col_size(wxGridSizeEvent& event)
{
    // Only the wrapped cuts column changes row heights; other columns' resizes are passed on.
    if (event.GetRowOrCol() == statistics_cuts_column)
        cuts_grid->AutoSizeRows(true);
    event.Skip();
}

void t_statistics_trvl_window::on_cuts_cell_right_click(wxGridEvent& event)
{
    g_statistics_popup_row = event.GetRow();
    g_statistics_popup_col = event.GetCol();
    // The mouse's screen position is turned into grid client coordinates, as PopupMenu on the grid
    // expects.
    cuts_grid->PopupMenu(popup_menu, cuts_grid->ScreenToClient(wxGetMousePosition()));
}

void t_statistics_trvl_window::on_copy(wxCommandEvent&)
{
    // The stored cell is checked against the current grid, since the grids may have been refilled
    // with fewer rows since the right click.
    if (g_statistics_popup_row < 0 || g_statistics_popup_col < 0)
        return;
    if (g_statistics_popup_row >= cuts_grid->GetNumberRows() || g_statistics_popup_col >= cuts_grid->GetNumberCols())
        return;
    wxClipboardLocker clipboard;
    // When the clipboard cannot be opened, nothing is copied.
    if (!clipboard)
        return;
    const wxString text =
        cuts_grid->GetTable() ? cuts_grid->GetCellValue(g_statistics_popup_row, g_statistics_popup_col) : wxString();
    // The clipboard takes ownership of the data object.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

void t_statistics_trvl_window::on_save_clicked(wxCommandEvent&)
{
    // The options window is made on first use and reused afterwards.
    if (!g_print_statistics_options_window)
        g_print_statistics_options_window = new t_print_statistics_options_window(
            this, wxT("Print Statistics Options"), wxPoint(50, 50), wxSize(450, 340));
    t_statistics_print_options& options = g_interface_settings.settings.print_statistics_options_2d;
    g_print_statistics_options_window->set_options(options);
    g_print_statistics_options_window->CentreOnParent(wxBOTH);
    // Cancel leaves the stored options unchanged; they are read back only after OK.
    if (g_print_statistics_options_window->ShowModal() != wxID_OK)
        return;
    g_print_statistics_options_window->get_options(options);

    // The file name is preset to "Statistics_" and the time stamp.
    const wxString name = text_of(328) + wxT("_") + wxString::FromUTF8(current_time_stamp().c_str());
    wxFileDialog dialog(this, wxGetTranslation(wxT("Save files")), wxEmptyString, name, wxT("CSV files (.csv)|*.csv"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxASCII_STR("filedlg"));
    if (dialog.ShowModal() == wxID_CANCEL)
        return;
    // The chosen file; a dialog whose native path is not filled in yet
    // still knows its folder and file name.
    wxString path = dialog.GetPath();
    if (path.empty() && !dialog.GetFilename().empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    // Fields are separated by semicolons; when writing fails, an info box shows a ui_text message.
    if (!write_statistics_csv(*this, path, ';'))
        wxMessageBox(text_of(469), wxT("Info"), wxOK, nullptr);
}

wxGrid* t_statistics_trvl_window::printable_grid(wxString& title) const
{
    // GetSelection gives −1 without a selected page, and grid_of_page then returns null.
    const int page = notebook->GetSelection();
    wxGrid* grid = grid_of_page(page);
    if (!grid || grid->GetNumberRows() < 1)
        return nullptr;
    title = notebook->GetPageText(page);
    return grid;
}

bool print_with_dialog(wxWindow* parent, wxPrintout* printout)
{
    if (printout == nullptr)
        return false;
    // Fresh print data on each call, so printer choices are not kept from one print to the next.
    wxPrintData print_data;  // nothing persists between prints
    wxPrintDialogData dialog_data(print_data);
    wxPrinter printer(&dialog_data);
    // The third argument shows the print dialog before printing.
    return printer.Print(parent, printout, true);
}

t_statistics_print_function set_statistics_print_function(t_statistics_print_function function)
{
    const t_statistics_print_function previous = g_statistics_print_function;
    // A null argument restores print_with_dialog, so the stored function is never null.
    g_statistics_print_function = function != nullptr ? function : print_with_dialog;
    return previous;
}

void t_statistics_trvl_window::OnPrintClicked(wxCommandEvent&)
{
    wxString title;
    wxGrid* grid = printable_grid(title);
    if (!grid)
        return;
    // The printout lives on the stack only for the length of the print call.
    t_printout_grid printout(grid, title);
    // A false result alone is not reported, since a cancel also returns false; only a printer
    // error is logged.
    if (!g_statistics_print_function(this, &printout) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxLogError(wxT("There was a problem printing. Perhaps your current printer is not set correctly?"));
}

bool write_statistics_csv(const t_statistics_trvl_window& window, const wxString& path, char separator)
{
    t_statistics_tables tables;
    window.read_grids(tables);
    // The path is passed as UTF-8 and the sections follow print_statistics_options_2d.
    return write_statistics_csv(tables, utf8_of(path).c_str(), separator,
                                g_interface_settings.settings.print_statistics_options_2d);
}
