/*
 * Sets up and maintains the toolkit grid shared by the parts and stock tables: column editors and
 * attributes, column labels, row checks, and moving widths to and from stored width lists. Cell
 * content work goes to the grid model through a t_grid_cell_table wrapped around the grid, while
 * this file only sets toolkit-level attributes. Fonts come from g_interface_settings. The rounding
 * step comes from g_project's technical parameters, with a default when either is absent.
 */
#include "gui/item_grid.h"

#include <algorithm>

#include <wx/font.h>

#include "data/interface_settings.h"
#include "data/technical_parameters.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "foundation/foundation_wx/size_text_checks.h"
#include "gui/grid_cell_table.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

constexpr int initial_rows = 50;
constexpr int default_column_width = 65;
constexpr int minimal_width = 30;
constexpr int row_label_width = 35;

// An index of -1 or one past the grid means the column is absent. The caller made the editor and
// renderer with new, and they are reference counted, so they are released here instead of leaking.
// Otherwise the attribute takes them over and SetColAttr takes the attribute.
void set_column_attribute(wxGrid& grid, int column, wxGridCellEditor* editor, wxGridCellRenderer* renderer,
                          bool read_only)
{
    if (column < 0 || column >= grid.GetNumberCols()) {
        if (editor != nullptr)
            editor->DecRef();
        if (renderer != nullptr)
            renderer->DecRef();
        return;
    }
    wxGridCellAttr* attribute = new wxGridCellAttr();
    if (editor != nullptr)
        attribute->SetEditor(editor);
    if (renderer != nullptr)
        attribute->SetRenderer(renderer);
    attribute->SetReadOnly(read_only);
    grid.SetColAttr(column, attribute);
}

}  // namespace

wxArrayString make_grain_choices()
{
    wxArrayString choices;
    for (const char* text : grain_texts)
        choices.Add(wxString::FromUTF8(text));
    return choices;
}

void init_item_grid(wxGrid& grid, const t_grid_columns& columns, int column_count, const wxArrayString& grain_choices)
{
    // false leaves existing columns alone. The width is set before CreateGrid so that the new
    // columns start at 65.
    grid.SetDefaultColSize(default_column_width, false);
    grid.CreateGrid(initial_rows, column_count, wxGrid::wxGridSelectCells);
    for (int column = 0; column < column_count; ++column)
        grid.SetColMinimalWidth(column, minimal_width);

    set_column_attribute(grid, columns.label, new wxGridCellTextEditor(), nullptr, false);
    set_column_attribute(grid, columns.price, new wxGridCellTextEditor(), nullptr, false);
    // false means the editor accepts only the listed grain texts, not free text.
    set_column_attribute(grid, columns.grain, new wxGridCellChoiceEditor(grain_choices, false), nullptr, false);
    // The column is read-only, so the tick box is shown but cannot be changed by editing the cell.
    set_column_attribute(grid, columns.use_it, new wxGridCellBoolEditor(), new wxGridCellBoolRenderer(), true);
    // Color gets no editor or renderer. Its colour is the cell background, which the row model
    // sets.
    set_column_attribute(grid, columns.color, nullptr, nullptr, true);

    t_grid_cell_table table(grid);
    // The row model puts in the starting cell values of every row through the table view.
    init_grid_rows(table, columns);

    grid.SetRowLabelSize(row_label_width);
    grid.SetColMinimalAcceptableWidth(minimal_width);
    grid.SetRowMinimalAcceptableHeight(minimal_width);
    wxFont font;
    font_info_to_wx_font(font, g_interface_settings.settings.font_grid);
    // An invalid font from the settings leaves the toolkit's default label and cell fonts in
    // place.
    if (font.IsOk()) {
        grid.SetLabelFont(font);
        grid.SetDefaultCellFont(font);
    }
    // Row heights are fitted after the font is set so that larger fonts are not clipped. false
    // keeps the fitted heights from becoming minimum heights.
    grid.AutoSizeRows(false);
}

void apply_grid_font_to_cells(wxGrid& grid)
{
    wxFont font;
    font_info_to_wx_font(font, g_interface_settings.settings.font_grid);
    if (font.IsOk())
        grid.SetDefaultCellFont(font);
}

void set_item_grid_labels(wxGrid& grid, const t_grid_columns& columns)
{
    const struct {
        int column;
        int entry;
    } labels[] = {
        {columns.length, 156},   {columns.width, 396},  {columns.quantity, 253}, {columns.grain, 433},
        {columns.label, 149},    {columns.customer, 59}, {columns.color, 41},    {columns.price, 233},
        {columns.priority, 245}, {columns.use_it, 376},
    };
    // Columns this grid lacks (index -1 or past the end) are skipped, so both grids share one
    // label table.
    for (const auto& label : labels)
        if (label.column >= 0 && label.column < grid.GetNumberCols())
            grid.SetColLabelValue(label.column, wxString::FromUTF8(ui_text(label.entry)));
}

bool validate_item_grid(wxGrid& grid, const t_grid_columns& columns)
{
    t_grid_cell_table table(grid);
    // The refusal holds the first rejected cell's row, column and message. The rounding step
    // governs how accepted sizes are normalised.
    t_cell_refusal refusal = validate_grid_rows(table, columns, current_round_to_fractional_index());
    if (!refusal.refused)
        return true;
    report_size_text_message(wxString::FromUTF8(refusal.message.c_str()));
    // Selecting only the refused cell points the user at it after the message is closed.
    table.select_only(refusal.row, refusal.column);
    return false;
}

void apply_item_grid_widths(wxGrid& grid, const int32_t* widths, int count)
{
    if (widths == nullptr || count < 1)
        return;
    t_grid_widths shown = grid_widths_to_apply(widths, count);
    grid.SetRowLabelSize(shown.row_label);
    // The grid ignores widths below its smallest acceptable one; those give
    // the narrowest column instead.
    for (int column = 0; column < (int)shown.columns.size() && column < grid.GetNumberCols(); ++column)
        grid.SetColSize(column, std::max(shown.columns[column], grid.GetColMinimalAcceptableWidth()));
}

void store_item_grid_widths(const wxGrid& grid, int32_t* widths, int count)
{
    if (widths == nullptr || count < 1)
        return;
    t_grid_widths shown;
    shown.row_label = grid.GetRowLabelSize();
    // One list entry is kept for the row label, so at most count - 1 columns are read. For
    // example, a 23-entry list holds the row label and 22 columns.
    for (int column = 0; column < count - 1 && column < grid.GetNumberCols(); ++column)
        shown.columns.push_back(grid.GetColSize(column));
    store_grid_widths(shown, widths, count);
}

int current_round_to_fractional_index()
{
    // The project and its parameters may each be null; then the default step is used.
    if (g_project != nullptr && g_project->technical_parameters != nullptr)
        return g_project->technical_parameters->round_to_fractional_index;
    return default_round_to_fractional_index;
}
