/*
 * Builds the main frame and relabels it in the current language. The constructor calls
 * build_main_window_layout, which fills the frame's member pointers through build_data_page,
 * build_results_page and build_top_bar: a top bar of command buttons, a hidden notebook, and a
 * vertical splitter with the parts and stock grids on one side and the results controls and
 * drawing on the other. Each button, check box and menu item is bound to a member handler of the
 * window when created. relabel_main_window later sets every visible text from ui_text and re-lays
 * the rows, which wrap when the words do not fit. The popup menus and the notebook's image list
 * are owned by the window and deleted in its destructor.
 */
#include "app/main_trvl_window.h"

#include <wx/accel.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/wrapsizer.h>

#include "app/main_window_pictures.h"
#include "app/trvl_app.h"
#include "data/interface_settings.h"
#include "drawing/layout_view.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "gui/parts_grid.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"

// The destructor clears this only when it still points at the window being destroyed.
t_main_trvl_window* g_main_window = nullptr;
// Height of one line of text in the interface font plus a margin; set by measure_text_line_height.
int32_t g_text_line_height = 0;

namespace {

// Panels take part in Tab navigation and draw no border.
const long panel_style = wxTAB_TRAVERSAL | wxNO_BORDER;

// ui_text entries are UTF-8 and are converted here for the toolkit.
wxString text_of(int entry) { return wxString::FromUTF8(ui_text(entry)); }

// Used for every plain container panel of the window, so they all share one style.
wxPanel* make_panel(wxWindow* parent) { return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, panel_style, wxT("panel")); }

// A button with its picture placed as given, its click bound to `handler`.
wxButton* make_button(t_main_trvl_window* window, wxWindow* parent, const wxString& label, const char* const* picture,
                      wxDirection place, void (t_main_trvl_window::*handler)(wxCommandEvent&))
{
    // Created with no style flags; the label may be a single space until relabel_main_window gives
    // the real text.
    wxButton* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                    wxT("button"));
    // A null picture gives a text-only button; the Accept button gets its picture later from
    // update_accept_button.
    if (picture != nullptr) {
        // The bitmap is set on the left first and only then moved, so buttons placed at the left
        // skip the second call.
        button->SetBitmap(wxBitmap(picture), wxLEFT);
        if (place != wxLEFT)
            button->SetBitmapPosition(place);
    }
    // The handler is bound with the window as its object, not the parent panel, so clicks reach
    // t_main_trvl_window members whichever panel holds the button.
    button->Bind(wxEVT_BUTTON, handler, window);
    return button;
}

// Same binding pattern as make_button: the box's toggles reach a member handler of the window.
wxCheckBox* make_check_box(t_main_trvl_window* window, wxWindow* parent, const wxString& label,
                           void (t_main_trvl_window::*handler)(wxCommandEvent&))
{
    wxCheckBox* box = new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                     wxT("check"));
    box->Bind(wxEVT_CHECKBOX, handler, window);
    return box;
}

// The title's font is a bold copy of the parent panel's font, so it follows the panel's size and
// face.
wxStaticText* make_title(wxWindow* parent, const wxString& label)
{
    wxStaticText* title = new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                           wxT("staticText"));
    wxFont font = parent->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    title->SetFont(font);
    return title;
}

// The menu takes the item; the returned pointer is kept so relabel_main_window can change its
// label.
wxMenuItem* append_item(wxMenu* menu, int id, const wxString& label, const char* const* picture)
{
    wxMenuItem* item = new wxMenuItem(menu, id, label, wxEmptyString, wxITEM_NORMAL);
    if (picture != nullptr)
        item->SetBitmap(wxBitmap(picture));
    return menu->Append(item);
}

// Dialogs are created once as children of the window and reused on each command; the title passes
// through the toolkit's translation lookup.
wxFileDialog* make_file_dialog(wxWindow* parent, const wxString& title, const wxString& wildcard, long style)
{
    return new wxFileDialog(parent, wxGetTranslation(title), wxEmptyString, wxEmptyString, wildcard, style,
                            wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
}

// A row of buttons or check boxes: it wraps onto further lines where the
// words of the language do not fit beside each other in the room it has.
// Its least size always follows from the last width offered to it: the
// toolkit's row answers from the lines of its last layout when asked a
// second time after an offer, which is the old width's height when it
// sits in a column of rows.
class t_control_row : public wxWrapSizer {
public:
    // Flags 0 drop the toolkit's default wrap flags, so the last item of each line is not
    // stretched and leading spaces are kept.
    t_control_row() : wxWrapSizer(wxHORIZONTAL, 0) {}
    // After the row has been offered a horizontal width, clearing the cached-layout flag makes the
    // base class rebuild its lines for that width rather than answer from the previous layout.
    wxSize CalcMin() override
    {
        if (m_availSize > 0 && m_dirInform == wxHORIZONTAL)
            m_lastUsed = false;
        return wxWrapSizer::CalcMin();
    }
};

// A wrap sizer is a box sizer, so the window's row fields, typed as box sizers, hold these rows.
wxBoxSizer* make_control_row() { return new t_control_row(); }

// The least height of the top bar.
constexpr int top_bar_height = 70;

// Opening accepts only an existing file.
const long open_style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
// Saving asks before replacing a file that already exists.
const long save_style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

// Without stored layout settings the data side starts 500 pixels wide.
int32_t stored_basic_data_width()
{
    return g_interface_settings.layout != nullptr ? g_interface_settings.layout->BasicDataWidth : 500;
}

// Without stored layout settings the parts pane starts 400 pixels high.
int32_t stored_parts_panel_height()
{
    return g_interface_settings.layout != nullptr ? g_interface_settings.layout->PartsPanelHeight : 400;
}

// Lets grid events of different types be bound through one call shape, with the window as handler
// object.
template <typename Event, typename Handler>
void bind_grid(wxGrid* grid, const Event& type, Handler handler, t_main_trvl_window* window)
{
    grid->Bind(type, handler, window);
}

}  // namespace

// popup_row starts at -1 (no row chosen); grids_filled and panel_sizes_restored start false, for
// handlers run after construction to set.
t_main_trvl_window::t_main_trvl_window(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, wxT("frame")),
      worker(nullptr),
      worker_lock(wxCRITSEC_NON_RECURSIVE),
      selected_layout_button(nullptr),
      column_menu(nullptr),
      text_line_height(&g_text_line_height),
      press_point(0, 0),
      pan_base(0, 0),
      last_mouse_point(0, 0),
      drag_point(0, 0),
      drag_size(0, 0),
      drag_corner(0, 0),
      popup_row(-1),
      grids_filled(false),
      panel_sizes_restored(false)
{
    // With no application icon, wxNullIcon is passed and the layout builder skips setting it.
    build_main_window_layout(this, g_app_icon != nullptr ? *g_app_icon : wxNullIcon);

    // Save starts enabled only if building the grid marked it modified; the mark is then cleared
    // so later edits count from zero.
    save_parts_button->Enable(parts_grid->modified != 0);
    parts_grid->modified = 0;

    // No menu bar here: the quit command is Ctrl+Q, command 5006, which
    // closes the window like its close box.
    wxAcceleratorEntry quit_key(wxACCEL_CTRL, 'Q', exit_command);
    // A one-entry table: Ctrl+Q sends exit_command, handled by on_exit_menu.
    SetAcceleratorTable(wxAcceleratorTable(1, &quit_key));
    Bind(wxEVT_MENU, &t_main_trvl_window::on_exit_menu, this, exit_command);

    // Adds 2 pixels to the measured height of the text line.
    measure_text_line_height(2);

    // The timer sends its events to this frame; the Bind carries no id, so it catches every timer
    // event the frame receives.
    timer = new wxTimer(this, run_timer_id);
    Bind(wxEVT_TIMER, &t_main_trvl_window::on_timer, this);

    // The PNG handler is there already; the toolkit drops the second one
    // and would say so in its debug log.
    wxLogNull quiet;
    // The log silencer lasts until the constructor returns, covering only this call.
    wxInitAllImageHandlers();
}

// Stops the timer before deleting it so no tick arrives at a half-destroyed window. The popup
// menus are not attached to any window and the notebook only uses its image list, so both are
// deleted here; column_menu may still be null, and deleting null does nothing.
t_main_trvl_window::~t_main_trvl_window()
{
    if (timer != nullptr)
        timer->Stop();
    delete timer;
    timer = nullptr;
    delete notebook_images;
    notebook_images = nullptr;
    for (wxMenu* menu : {piece_menu, waste_menu, cut_menu, direction_menu, parts_row_menu, stock_row_menu, column_menu})
        delete menu;
    forget_main_window_dialogs();
    if (g_main_window == this)
        g_main_window = nullptr;
}

// Example: a font whose "W" measures 16 pixels high with extra 2 gives a line height of 18.
void t_main_trvl_window::measure_text_line_height(int extra)
{
    // Measured on a memory device: it has the screen's resolution, and a
    // window's own device exists only while it paints.
    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    wxFont font;
    // If the stored font cannot be made into a valid font, the device's default font is measured
    // instead.
    font_info_to_wx_font(font, g_interface_settings.settings.font);
    if (font.IsOk())
        dc.SetFont(font);
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(wxT("W"), &width, &height);
    g_text_line_height = height + extra;
    text_line_height = &g_text_line_height;
}

// Order matters: both page panels must exist and be built before the splitter splits them, and the
// PNG handler is added before any later picture saving.
void build_main_window_layout(t_main_trvl_window* window, const wxIcon& icon)
{
    if (icon.IsOk())
        window->SetIcon(icon);

    window->main_splitter = new wxSplitterWindow(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D,
                                                 wxT("splitter"));
    window->main_splitter->SetSplitMode(wxSPLIT_VERTICAL);
    // Neither side of the main splitter can be dragged below 100 pixels.
    window->main_splitter->SetMinimumPaneSize(100);
    window->data_panel = make_panel(window->main_splitter);
    window->results_panel = make_panel(window->main_splitter);
    build_data_page(window);
    build_results_page(window);

    // At least 70 pixels high, more when the buttons need it (their
    // pictures and two lines of text) or their row wraps.
    window->top_bar_panel = make_panel(window);
    build_top_bar(window, window->top_bar_panel);

    // The sash starts at the stored data-side width.
    window->main_splitter->SplitVertically(window->data_panel, window->results_panel, stored_basic_data_width());

    // 16-pixel pictures with masks; index 0 is the data page, index 1 the results page.
    window->notebook_images = new wxImageList(16, 16, true, 2);
    window->notebook_images->Add(wxBitmap(data_page_picture));
    window->notebook_images->Add(wxBitmap(results_page_picture));
    window->notebook = new wxNotebook(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxT("notebook"));
    window->notebook->SetImageList(window->notebook_images);
    // A hidden window takes no room in the frame's sizer, so the notebook costs no height until
    // shown.
    window->notebook->Hide();
    window->notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &t_main_trvl_window::on_notebook_page_changed, window);

    // Top bar, notebook, then splitter; only the splitter has proportion 1, so it takes all the
    // height left over.
    wxBoxSizer* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(window->top_bar_panel, 0, wxEXPAND);
    frame_sizer->Add(window->notebook, 0, wxEXPAND | wxTOP, 1);
    frame_sizer->Add(window->main_splitter, 1, wxEXPAND);
    window->SetSizer(frame_sizer);
    window->SetAutoLayout(true);

    window->Bind(wxEVT_CLOSE_WINDOW, &t_main_trvl_window::OnMainWindowClose, window);
    window->Bind(wxEVT_SHOW, &t_main_trvl_window::on_main_window_show, window);
    // Besides close and show, the frame's first size event is routed to on_first_size.
    window->Bind(wxEVT_SIZE, &t_main_trvl_window::on_first_size, window);

    // Added here, so the later full handler setup in the constructor meets a PNG handler already
    // present.
    wxImage::AddHandler(new wxPNGHandler());

    // Accept state starts at 0, and the Accept and result buttons are brought into line with it
    // before the window is shown.
    g_layout_view.accept_state = 0;
    window->update_accept_button();
    window->update_result_buttons();

    // Four popup menus for the drawing, one item each; the item pointers are kept for relabelling.
    window->piece_menu = new wxMenu();
    window->delete_piece_item = append_item(window->piece_menu, delete_piece_command, wxT("Delete piece"), delete_picture);
    window->waste_menu = new wxMenu();
    window->insert_piece_item = append_item(window->waste_menu, insert_piece_command, wxT("Insert piece"),
                                            insert_piece_picture);
    window->cut_menu = new wxMenu();
    window->delete_cut_item = append_item(window->cut_menu, delete_cut_command, wxT("Delete cut"), delete_picture);
    window->direction_menu = new wxMenu();
    window->change_direction_item = append_item(window->direction_menu, change_direction_command,
                                                wxT("Change direction"), change_direction_picture);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_delete_piece_clicked, window, delete_piece_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_insert_piece_clicked, window, insert_piece_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_delete_cut_clicked, window, delete_cut_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_change_direction_clicked, window, change_direction_command);

    // No column menu exists yet; the destructor deletes whatever this holds by then.
    window->column_menu = nullptr;

    const wxString xml_files = wxT("XML files (.xml)|*.xml");
    // The project open and save dialogs both filter on XML files.
    window->open_project_dialog = make_file_dialog(window, wxT("Open files"), xml_files, open_style);
    window->save_project_dialog = make_file_dialog(window, wxT("Save files"), xml_files, save_style);
    window->save_picture_dialog = make_file_dialog(
        window, wxT("Save picture"), wxT("PNG (.png)|*.png|JPEG (.jpeg)|*.jpeg|BMP (.bmp)|*.bmp"), save_style);
    window->save_dxf_dialog = make_file_dialog(window, wxT("Save dxf"), wxT("AutoCad DXF(.dxf)|*.dxf"), save_style);
    window->save_csv_dialog = make_file_dialog(window, wxT("Save files"), wxT("Excel (.csv)|*.csv"), save_style);
}

// Builds the parts pane above the stock pane in a horizontal splitter inside the data panel.
void build_data_page(t_main_trvl_window* window)
{
    window->data_splitter = new wxSplitterWindow(window->data_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxSP_3D, wxT("splitter"));
    window->data_splitter->SetSplitMode(wxSPLIT_HORIZONTAL);
    // Each grid pane keeps at least 200 pixels of height.
    window->data_splitter->SetMinimumPaneSize(200);

    window->parts_panel = make_panel(window->data_splitter);
    build_parts_buttons(window, window->parts_panel);
    window->parts_grid = new t_parts_grid(window->parts_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxRAISED_BORDER | wxWANTS_CHARS, wxT("grid"));
    // The grid is initialised before any of its events are bound.
    window->parts_grid->init_grid();
    wxGrid* parts = window->parts_grid;
    bind_grid(parts, wxEVT_GRID_CELL_LEFT_CLICK, &t_main_trvl_window::on_parts_cell_left_click, window);
    bind_grid(parts, wxEVT_GRID_CELL_RIGHT_CLICK, &t_main_trvl_window::on_parts_cell_right_click, window);
    bind_grid(parts, wxEVT_GRID_CELL_CHANGED, &t_main_trvl_window::on_parts_cell_changed, window);
    bind_grid(parts, wxEVT_GRID_CELL_CHANGING, &t_main_trvl_window::on_parts_cell_changing, window);
    bind_grid(parts, wxEVT_KEY_DOWN, &t_main_trvl_window::on_parts_key_down, window);
    bind_grid(parts, wxEVT_GRID_LABEL_RIGHT_CLICK, &t_main_trvl_window::on_parts_label_right_click, window);
    // Starts with 42 spaces and is then set to one space until a file name is shown.
    window->parts_file_text = new wxStaticText(window->parts_panel, wxID_ANY, wxString(wxT(' '), 42),
                                               wxDefaultPosition, wxDefaultSize, 0, wxT("staticText"));
    window->parts_file_text->SetLabel(wxT(" "));
    wxBoxSizer* parts_sizer = new wxBoxSizer(wxVERTICAL);
    parts_sizer->Add(window->parts_buttons_sizer);
    parts_sizer->Add(window->parts_buttons_sizer2);
    parts_sizer->Add(window->parts_file_text);
    // Only the grid grows; the two button rows and the file name keep their least heights.
    parts_sizer->Add(window->parts_grid, 1, wxEXPAND);
    window->parts_panel->SetSizer(parts_sizer);

    window->stock_panel = make_panel(window->data_splitter);
    build_stock_buttons(window, window->stock_panel);
    window->stock_grid = new t_stock_grid(window->stock_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxRAISED_BORDER | wxWANTS_CHARS, wxT("grid"));
    window->stock_grid->init_grid();
    wxGrid* stock = window->stock_grid;
    bind_grid(stock, wxEVT_GRID_CELL_CHANGED, &t_main_trvl_window::on_stock_cell_changed, window);
    bind_grid(stock, wxEVT_GRID_CELL_CHANGING, &t_main_trvl_window::on_stock_cell_changing, window);
    bind_grid(stock, wxEVT_GRID_CELL_RIGHT_CLICK, &t_main_trvl_window::on_stock_cell_right_click, window);
    bind_grid(stock, wxEVT_GRID_CELL_LEFT_CLICK, &t_main_trvl_window::on_stock_cell_left_click, window);
    bind_grid(stock, wxEVT_KEY_DOWN, &t_main_trvl_window::on_stock_key_down, window);
    bind_grid(stock, wxEVT_GRID_LABEL_RIGHT_CLICK, &t_main_trvl_window::on_stock_label_right_click, window);
    wxBoxSizer* stock_sizer = new wxBoxSizer(wxVERTICAL);
    stock_sizer->Add(window->stock_buttons_sizer);
    stock_sizer->Add(window->stock_grid, 1, wxEXPAND);
    window->stock_panel->SetSizer(stock_sizer);

    // The sash starts at the stored parts-pane height.
    window->data_splitter->SplitHorizontally(window->parts_panel, window->stock_panel, stored_parts_panel_height());

    wxBoxSizer* data_sizer = new wxBoxSizer(wxVERTICAL);
    // The splitter takes the page's whole height: at proportion 0 it would
    // keep its minimal height and hide the stock grid.
    data_sizer->Add(window->data_splitter, 1, wxEXPAND);
    window->data_panel->SetSizer(data_sizer);

    // Row menus for the parts and stock grids: delete, copy and paste, with no pictures.
    window->parts_row_menu = new wxMenu();
    window->parts_delete_row_item = append_item(window->parts_row_menu, parts_delete_row_command, wxT("Delete row"),
                                                nullptr);
    window->parts_copy_item = append_item(window->parts_row_menu, parts_copy_command, wxT("Copy"), nullptr);
    window->parts_paste_item = append_item(window->parts_row_menu, parts_paste_command, wxT("Paste"), nullptr);
    window->stock_row_menu = new wxMenu();
    window->stock_delete_row_item = append_item(window->stock_row_menu, stock_delete_row_command, wxT("Delete row"),
                                                nullptr);
    window->stock_copy_item = append_item(window->stock_row_menu, stock_copy_command, wxT("Copy"), nullptr);
    window->stock_paste_item = append_item(window->stock_row_menu, stock_paste_command, wxT("Paste"), nullptr);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_parts_delete_row_clicked, window, parts_delete_row_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_stock_delete_row_clicked, window, stock_delete_row_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_parts_copy_clicked, window, parts_copy_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_parts_paste_clicked, window, parts_paste_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_stock_copy_clicked, window, stock_copy_command);
    window->Bind(wxEVT_MENU, &t_main_trvl_window::on_stock_paste_clicked, window, stock_paste_command);

    // Parts can be loaded from XML or CSV but are saved only as XML.
    window->load_parts_dialog = make_file_dialog(window, wxT("Load parts"),
                                                 wxT("XML files (.xml)|*.xml|CSV files (.csv)|*.csv"), open_style);
    window->save_parts_dialog = make_file_dialog(window, wxT("Save parts"), wxT("XML files (.xml)|*.xml"), save_style);
}

// The parts buttons go in two wrapping rows; the first opens with the bold title and holds the
// most used commands.
void build_parts_buttons(t_main_trvl_window* window, wxPanel* panel)
{
    using w = t_main_trvl_window;
    window->parts_title = make_title(panel, wxT("Parts"));
    window->load_parts_button = make_button(window, panel, wxT("Load"), open_small_picture, wxLEFT, &w::on_load_parts_clicked);
    window->save_parts_button = make_button(window, panel, wxT("Save"), save_small_picture, wxLEFT, &w::save_parts);
    window->new_parts_button = make_button(window, panel, wxT("New"), clear_small_picture, wxLEFT, &w::on_new_parts_clicked);
    window->print_parts_button = make_button(window, panel, wxT("Print"), print_small_picture, wxLEFT, &w::on_print_parts);
    window->labels_button = make_button(window, panel, wxT("Label"), label_small_picture, wxLEFT,
                                        &w::on_adhesive_labels_clicked);
    window->append_parts_button = make_button(window, panel, wxT("Append"), open_small_picture, wxLEFT,
                                              &w::on_append_parts_clicked);
    window->save_parts_as_button = make_button(window, panel, wxT("Save as"), save_small_picture, wxLEFT,
                                               &w::on_save_parts_as_clicked);
    window->sort_parts_button = make_button(window, panel, wxT("Sort"), sort_small_picture, wxLEFT,
                                            &w::on_sort_parts_clicked);

    window->parts_buttons_sizer = make_control_row();
    // 15 pixels of room separate the title from the first button.
    window->parts_buttons_sizer->Add(window->parts_title, 0, wxRIGHT, 15);
    for (wxButton* button : {window->load_parts_button, window->save_parts_button, window->new_parts_button,
                             window->print_parts_button, window->labels_button})
        window->parts_buttons_sizer->Add(button, 0, wxEXPAND);
    window->parts_buttons_sizer2 = make_control_row();
    for (wxButton* button : {window->append_parts_button, window->save_parts_as_button, window->sort_parts_button})
        window->parts_buttons_sizer2->Add(button, 0, wxEXPAND);
}

// One wrapping row: bold title, then Clear, Print and Sort.
void build_stock_buttons(t_main_trvl_window* window, wxPanel* panel)
{
    using w = t_main_trvl_window;
    window->stock_title = make_title(panel, wxT("Stock"));
    window->clear_stock_button = make_button(window, panel, wxT("Clear"), clear_small_picture, wxLEFT,
                                             &w::on_clear_stock_clicked);
    window->print_stock_button = make_button(window, panel, wxT("Print"), print_small_picture, wxLEFT, &w::on_print_stock);
    window->sort_stock_button = make_button(window, panel, wxT("Sort"), sort_small_picture, wxLEFT,
                                            &w::on_sort_stock_clicked);
    window->stock_buttons_sizer = make_control_row();
    window->stock_buttons_sizer->Add(window->stock_title, 0, wxRIGHT, 15);
    for (wxButton* button : {window->clear_stock_button, window->print_stock_button, window->sort_stock_button})
        window->stock_buttons_sizer->Add(button, 0, wxEXPAND);
}

// Stacks the results buttons, the view options, a one-row list of results, the drawing and an info
// line.
void build_results_page(t_main_trvl_window* window)
{
    wxPanel* buttons_panel = make_panel(window->results_panel);
    wxPanel* options_panel = make_panel(window->results_panel);

    window->results_list = new wxScrolledWindow(window->results_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                wxHSCROLL | wxVSCROLL, wxT("panel"));
    // The horizontal scrollbar shows as needed and the vertical one never, so the list scrolls
    // only sideways along its single row.
    window->results_list->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_NEVER);
    // Each scroll step moves 5 pixels.
    window->results_list->SetScrollRate(5, 5);
    window->results_list->Bind(wxEVT_LEFT_DCLICK, &t_main_trvl_window::on_results_list_double_click, window);

    wxPanel* drawing = new wxPanel(window->results_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER,
                                   wxT("panel"));
    window->drawing_window = drawing;
    // Double buffering and the paint background style leave the whole background to the paint
    // handler, which avoids flicker.
    drawing->SetDoubleBuffered(true);
    drawing->SetCursor(wxCursor(wxCURSOR_CROSS));
    using w = t_main_trvl_window;
    drawing->Bind(wxEVT_PAINT, &w::on_drawing_paint, window);
    drawing->Bind(wxEVT_LEFT_DOWN, &w::on_drawing_left_down, window);
    drawing->Bind(wxEVT_LEFT_UP, &w::on_drawing_left_up, window);
    drawing->Bind(wxEVT_MOTION, &w::on_drawing_motion, window);
    drawing->Bind(wxEVT_MOUSEWHEEL, &w::on_drawing_mouse_wheel, window);
    drawing->Bind(wxEVT_RIGHT_UP, &w::on_drawing_right_up, window);
    drawing->Bind(wxEVT_KEY_DOWN, &w::on_drawing_key_down, window);
    drawing->Bind(wxEVT_MOUSE_CAPTURE_LOST, &w::on_drawing_capture_lost, window);
    drawing->Bind(wxEVT_SIZE, &w::on_drawing_size, window);
    drawing->SetBackgroundStyle(wxBG_STYLE_PAINT);

    {
        // The screen's resolution, read on a memory device (a window's own
        // device exists only while it paints).
        wxBitmap bitmap(8, 8);
        wxMemoryDC dc(bitmap);
        const wxSize ppi = dc.GetPPI();
        // The screen resolution is stored in g_layout_view.
        g_layout_view.screen_ppi_x = ppi.GetWidth();
        g_layout_view.screen_ppi_y = ppi.GetHeight();
    }

    wxPanel* info_panel = make_panel(window->results_panel);
    // The info text starts 9 spaces wide until the drawing reports something.
    window->drawing_info_text = new wxStaticText(info_panel, wxID_ANY, wxString(wxT(' '), 9), wxDefaultPosition,
                                                 wxDefaultSize, 0, wxT("staticText"));
    wxBoxSizer* info_sizer = new wxBoxSizer(wxHORIZONTAL);
    info_sizer->Add(window->drawing_info_text, 0, wxEXPAND);
    info_panel->SetSizer(info_sizer);

    build_results_buttons(window, buttons_panel);
    build_view_options(window, options_panel);

    window->results_list_sizer = new wxBoxSizer(wxHORIZONTAL);
    window->results_list->SetSizer(window->results_list_sizer);
    window->results_list->SetAutoLayout(true);
    // A probe button fixes the list's least height: its height plus a 3-pixel border on each side,
    // plus the horizontal scrollbar's height. Example: a 30-pixel button gives 36, and a 17-pixel
    // scrollbar makes it 53.
    wxButton* probe = new wxButton(window->results_list, wxID_ANY, wxEmptyString);
    window->results_list_sizer->Add(probe, 0, wxALL, 3);
    wxSize list_size = window->results_list_sizer->GetMinSize();
    list_size.SetHeight(list_size.GetHeight() + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window->results_list));
    window->results_list->SetMinSize(list_size);
    // Clear(false) detaches the probe without deleting it, and Destroy then removes it, so the
    // list starts empty but keeps that height.
    window->results_list_sizer->Clear(false);
    probe->Destroy();

    // Only the drawing has proportion 1; every other part keeps its least height.
    wxBoxSizer* results_sizer = new wxBoxSizer(wxVERTICAL);
    results_sizer->Add(buttons_panel, 0, wxEXPAND);
    results_sizer->Add(options_panel, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    results_sizer->Add(window->results_list, 0, wxEXPAND);
    results_sizer->Add(window->drawing_window, 1, wxEXPAND);
    results_sizer->Add(info_panel, 0, wxEXPAND);
    window->results_panel->SetSizer(results_sizer);
    window->results_panel->Layout();
    window->drawing_window->SetAutoLayout(true);
}

// All seven results buttons start with a one-space label that relabel_main_window replaces.
void build_results_buttons(t_main_trvl_window* window, wxPanel* panel)
{
    using w = t_main_trvl_window;
    // The Accept button's picture and first text come from
    // update_accept_button.
    window->accept_button = make_button(window, panel, wxT(" "), nullptr, wxLEFT, &w::on_accept_clicked);
    window->save_image_button = make_button(window, panel, wxT(" "), save_picture_picture, wxLEFT, &w::on_save_image_clicked);
    window->export_csv_button = make_button(window, panel, wxT(" "), export_csv_picture, wxLEFT, &w::on_export_csv_clicked);
    window->export_dxf_button = make_button(window, panel, wxT(" "), export_dxf_picture, wxLEFT, &w::on_export_dxf_clicked);
    window->print_layouts_button = make_button(window, panel, wxT(" "), print_layouts_picture, wxLEFT,
                                               &w::on_print_image_clicked);
    window->print_preview_button = make_button(window, panel, wxT(" "), print_layouts_picture, wxLEFT,
                                               &w::on_print_preview_image_clicked);
    window->statistics_button = make_button(window, panel, wxT(" "), statistics_picture, wxLEFT, &w::on_statistics_clicked);
    window->results_buttons_sizer = make_control_row();
    for (wxButton* button : {window->accept_button, window->save_image_button, window->export_csv_button,
                             window->export_dxf_button, window->print_layouts_button, window->print_preview_button,
                             window->statistics_button})
        window->results_buttons_sizer->Add(button, 0, wxEXPAND);
    panel->SetSizer(window->results_buttons_sizer);
}

void build_view_options(t_main_trvl_window* window, wxPanel* panel)
{
    using w = t_main_trvl_window;
    // Check boxes start with empty labels; relabel_main_window gives them their words.
    window->show_sizes_check_box = make_check_box(window, panel, wxEmptyString, &w::on_show_sizes_clicked);
    window->show_waste_sizes_check_box = make_check_box(window, panel, wxEmptyString, &w::on_show_waste_sizes_clicked);
    window->show_labels_check_box = make_check_box(window, panel, wxEmptyString, &w::on_show_labels_clicked);
    window->show_customers_check_box = make_check_box(window, panel, wxEmptyString, &w::on_show_customers_clicked);
    window->show_colors_check_box = make_check_box(window, panel, wxEmptyString, &w::on_show_colors_clicked);
    window->group_layouts_check_box = make_check_box(window, panel, wxEmptyString, &w::on_group_layouts_clicked);
    window->original_button = make_button(window, panel, wxT(" "), original_picture, wxLEFT, &w::on_original_clicked);
    window->move_piece_check_box = make_check_box(window, panel, wxEmptyString, &w::on_move_piece_clicked);

    // The six check boxes share one wrapping row; Original and the move-piece box form a second.
    window->view_options_sizer = make_control_row();
    for (wxWindow* box : {window->show_sizes_check_box, window->show_waste_sizes_check_box,
                          window->show_labels_check_box, window->show_customers_check_box,
                          window->show_colors_check_box, window->group_layouts_check_box})
        window->view_options_sizer->Add(box, 0, wxEXPAND);
    window->view_options_sizer2 = make_control_row();
    window->view_options_sizer2->Add(window->original_button, 0, wxEXPAND);
    window->view_options_sizer2->Add(window->move_piece_check_box, 0, wxEXPAND);
    wxBoxSizer* options_sizer = new wxBoxSizer(wxVERTICAL);
    options_sizer->Add(window->view_options_sizer);
    options_sizer->Add(window->view_options_sizer2);
    panel->SetSizer(options_sizer);
}

// Top-bar buttons carry their picture above the text; Start is set 10 pixels apart from the rest,
// and the two-panels box likewise on its left.
void build_top_bar(t_main_trvl_window* window, wxPanel* panel)
{
    using w = t_main_trvl_window;
    window->start_button = make_button(window, panel, wxT("Start"), start_picture, wxTOP, &w::on_start_clicked);
    window->project_button = make_button(window, panel, wxT(" "), project_picture, wxTOP, &w::on_project_clicked);
    window->technical_settings_button = make_button(window, panel, wxT(" "), technical_settings_picture, wxTOP,
                                                    &w::on_technical_settings_clicked);
    window->interface_settings_button = make_button(window, panel, wxT(" "), interface_settings_picture, wxTOP,
                                                    &w::on_interface_settings_clicked);
    window->about_button = make_button(window, panel, wxT(" "), about_picture, wxTOP, &w::on_about_clicked);
    window->check_updates_button = make_button(window, panel, wxT(" "), check_updates_picture, wxTOP,
                                               &w::on_check_updates_clicked);
    window->two_panels_check_box = make_check_box(window, panel, wxT("2 Panels"), &w::on_two_panels_clicked);

    window->top_bar_sizer = make_control_row();
    window->top_bar_sizer->Add(window->start_button, 0, wxEXPAND | wxRIGHT, 10);
    for (wxButton* button : {window->project_button, window->technical_settings_button,
                             window->interface_settings_button, window->about_button, window->check_updates_button})
        window->top_bar_sizer->Add(button, 0, wxEXPAND);
    window->top_bar_sizer->Add(window->two_panels_check_box, 0, wxEXPAND | wxLEFT, 10);
    // The row never lays out below top_bar_height, even when its buttons fit in less.
    window->top_bar_sizer->SetMinSize(wxSize(-1, top_bar_height));
    panel->SetSizer(window->top_bar_sizer);
}

// Each group's labels are set before its rows are laid out, so the rows wrap on the new words.
void relabel_main_window(t_main_trvl_window* window)
{
    window->parts_grid->set_column_labels();
    window->stock_grid->set_column_labels();

    window->parts_title->SetLabel(text_of(216));
    window->new_parts_button->SetLabel(text_of(39));
    window->load_parts_button->SetLabel(text_of(207));
    window->append_parts_button->SetLabel(text_of(163));
    window->save_parts_button->SetLabel(text_of(275));
    window->save_parts_as_button->SetLabel(text_of(277));
    window->print_parts_button->SetLabel(text_of(238));
    window->labels_button->SetLabel(text_of(150));
    window->sort_parts_button->SetLabel(text_of(541));
    window->sort_stock_button->SetLabel(text_of(541));
    window->parts_buttons_sizer->Layout();
    window->parts_buttons_sizer2->Layout();

    const wxString line_end = wxT("\n");
    // Each top-bar and results label ends in a line break, giving every such button a second text
    // line.
    window->start_button->SetLabel(wxT("Start\n"));
    window->save_image_button->SetLabel(text_of(275) + line_end);
    window->export_csv_button->SetLabel(text_of(107) + line_end);
    window->export_dxf_button->SetLabel(text_of(107) + wxT(" \n"));
    window->print_layouts_button->SetLabel(text_of(238) + line_end);
    window->print_preview_button->SetLabel(text_of(570) + line_end);
    window->about_button->SetLabel(text_of(5) + line_end);
    window->check_updates_button->SetLabel(text_of(543) + line_end);
    window->technical_settings_button->SetLabel(text_of(341) + line_end);
    window->interface_settings_button->SetLabel(text_of(141) + line_end);
    window->statistics_button->SetLabel(text_of(328) + line_end);
    // Accept state 2 takes text 372; any other state takes text 6.
    window->accept_button->SetLabel(text_of(g_layout_view.accept_state == 2 ? 372 : 6) + line_end);
    window->project_button->SetLabel(text_of(514) + line_end);
    window->two_panels_check_box->SetLabel(text_of(465));
    window->results_buttons_sizer->Layout();
    window->top_bar_sizer->Layout();

    window->stock_title->SetLabel(text_of(148));
    window->clear_stock_button->SetLabel(text_of(39));
    window->print_stock_button->SetLabel(text_of(238));
    window->stock_buttons_sizer->Layout();

    window->show_sizes_check_box->SetLabel(text_of(321));
    window->show_waste_sizes_check_box->SetLabel(text_of(313));
    window->show_labels_check_box->SetLabel(text_of(149));
    window->show_colors_check_box->SetLabel(text_of(41));
    window->show_customers_check_box->SetLabel(text_of(59));
    window->original_button->SetLabel(wxT("Original"));
    window->move_piece_check_box->SetLabel(text_of(512));
    window->group_layouts_check_box->SetLabel(text_of(128));
    window->view_options_sizer->Layout();
    window->view_options_sizer2->Layout();

    // The popup menu items and both row menus' delete items are relabelled as well.
    window->delete_piece_item->SetItemLabel(text_of(73));
    window->insert_piece_item->SetItemLabel(text_of(140));
    window->delete_cut_item->SetItemLabel(text_of(72));
    window->change_direction_item->SetItemLabel(text_of(520));
    window->parts_delete_row_item->SetItemLabel(text_of(515));
    window->stock_delete_row_item->SetItemLabel(text_of(515));

    // The rows' sizers belong to panels whose sizes follow their contents;
    // the top bar grows when its row needs more height.
    window->Layout();
    for (wxWindow* panel : {window->top_bar_panel, window->parts_panel, window->stock_panel, window->results_panel})
        panel->Layout();
}
