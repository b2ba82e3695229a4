/*
 * Wraps a wxGrid as the stock table. Each operation builds a t_grid_cell_table view over the grid
 * and hands it to shared row-model functions, together with the stock column indices from
 * g_interface_settings. Column widths are kept in the layout of g_interface_settings, and the
 * width operations do nothing while that layout is absent.
 */
#include "gui/stock_grid.h"

#include "data/interface_settings.h"
#include "gui/grid_cell_table.h"
#include "gui/grid_model/stock_rows.h"
#include "gui/item_grid.h"

namespace {

// Returns null while g_interface_settings has no layout, and callers treat null as having no
// stored widths.
t_column_widths<16>* stock_widths()
{
    return g_interface_settings.layout != nullptr ? &g_interface_settings.layout->StockColsWidth : nullptr;
}

}  // namespace

t_stock_grid::t_stock_grid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name)
    : wxGrid(parent, id, position, size, style, name), grain_choices(make_grain_choices()), modified(0)
{
}

t_stock_grid::~t_stock_grid() = default;

// The columns are read at each call, so a change to the stock column indices takes effect at the
// next operation.
t_grid_columns t_stock_grid::columns() const { return stock_grid_columns(g_interface_settings.stock_columns[0]); }

void t_stock_grid::init_grid()
{
    t_column_widths<16>* widths = stock_widths();
    // With no layout, 0 is passed as the stored width count.
    init_item_grid(*this, columns(), grid_column_count(widths != nullptr ? widths->count : 0, columns()),
                   grain_choices);
    // The first rows keep their height; rows added later may be resized.
    for (int row = 0; row < GetNumberRows(); ++row)
        DisableRowResize(row);
}

void t_stock_grid::set_column_labels() { set_item_grid_labels(*this, columns()); }

bool t_stock_grid::validate() { return validate_item_grid(*this, columns()); }

void t_stock_grid::grid_to_list(t_stock_list& list) const
{
    // t_grid_cell_table takes a non-const grid, so the constness is cast away. This path only
    // reads cells.
    t_grid_cell_table table(const_cast<t_stock_grid&>(*this));  // read only
    stock_grid_to_list(table, columns(), list);
}

void t_stock_grid::list_to_grid(const t_stock_list& list)
{
    t_grid_cell_table table(*this);
    // The changes object lives to the end of the method, so it spans both the fill and the font
    // pass.
    t_cell_table_changes changes(table);
    stock_list_to_grid(table, columns(), list);
    // The font is applied after the fill, so it reaches the cells the fill wrote.
    apply_grid_font_to_cells(*this);
}

void t_stock_grid::clear_cells()
{
    t_grid_cell_table table(*this);
    clear_grid_rows(table, columns());
}

void t_stock_grid::sort_by_column(int column, int code)
{
    t_grid_cell_table table(*this);
    sort_stock_rows(table, columns(), column, code);
}

void t_stock_grid::apply_column_widths()
{
    // Both width methods do nothing without a layout, and widths->count bounds how many entries
    // are applied or stored.
    if (t_column_widths<16>* widths = stock_widths())
        apply_item_grid_widths(*this, widths->widths, widths->count);
}

void t_stock_grid::store_column_widths()
{
    if (t_column_widths<16>* widths = stock_widths())
        store_item_grid_widths(*this, widths->widths, widths->count);
}
