/*
 * Adapts the parts row model to the toolkit grid. Each method wraps the grid in a
 * t_grid_cell_table and passes it, with the current columns, to the row-model function of the same
 * purpose. Column indices are read from g_interface_settings on every call, so a change there
 * applies to the next call. Stored widths come from the settings' layout; when there is no layout,
 * width work is skipped.
 */
#include "gui/parts_grid.h"

#include "data/interface_settings.h"
#include "gui/grid_cell_table.h"
#include "gui/grid_model/parts_rows.h"
#include "gui/item_grid.h"
#include "project/cutting_project.h"

namespace {

t_column_widths<23>* parts_widths()
{
    // Null when the interface settings hold no layout. Callers then skip width work, and init_grid
    // counts zero stored widths.
    return g_interface_settings.layout != nullptr ? &g_interface_settings.layout->PartsColsWidth : nullptr;
}

}  // namespace

t_parts_grid::t_parts_grid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name)
    : wxGrid(parent, id, position, size, style, name), grain_choices(make_grain_choices()), modified(0)
{
}

t_parts_grid::~t_parts_grid() = default;

t_grid_columns t_parts_grid::columns() const { return parts_grid_columns(g_interface_settings.parts_columns[0]); }

void t_parts_grid::init_grid()
{
    t_column_widths<23>* widths = parts_widths();
    // The column count comes from the number of stored width entries together with the column
    // indices; with no layout, the count of entries passed is 0.
    init_item_grid(*this, columns(), grid_column_count(widths != nullptr ? widths->count : 0, columns()),
                   grain_choices);
}

void t_parts_grid::set_column_labels() { set_item_grid_labels(*this, columns()); }

bool t_parts_grid::validate() { return validate_item_grid(*this, columns()); }

void t_parts_grid::grid_to_list(t_parts_list& list) const
{
    t_grid_cell_table table(const_cast<t_parts_grid&>(*this));  // read only
    parts_grid_to_list(table, columns(), list);
}

void t_parts_grid::list_to_grid(const t_parts_list& list)
{
    t_grid_cell_table table(*this);
    // The changes object is held for the whole fill. The grid font is reapplied afterwards so that
    // the filled cells use the settings' font.
    t_cell_table_changes changes(table);
    parts_list_to_grid(table, columns(), list);
    apply_grid_font_to_cells(*this);
}

void t_parts_grid::put_part_in_row(const t_part& part, int row)
{
    t_grid_cell_table table(*this);
    ::put_part_in_row(table, columns(), part, row);
}

void t_parts_grid::add_part_to_row(const t_part& part, int row)
{
    t_grid_cell_table table(*this);
    ::add_part_to_row(table, columns(), part, row);
}

int t_parts_grid::add_part_to_first_empty_row(const t_part& part)
{
    t_grid_cell_table table(*this);
    return ::add_part_to_first_empty_row(table, columns(), part);
}

void t_parts_grid::clear_cells()
{
    t_grid_cell_table table(*this);
    clear_grid_rows(table, columns());
}

void t_parts_grid::update_row_colours()
{
    t_grid_cell_table table(*this);
    update_grid_row_colours(table, columns());
}

void t_parts_grid::mark_unplaced_parts()
{
    t_grid_cell_table table(*this);
    ::mark_unplaced_parts(table, columns(), g_project != nullptr ? g_project->rectangular_results : nullptr);
}

void t_parts_grid::sort_by_column(int column, int code)
{
    t_grid_cell_table table(*this);
    sort_parts_rows(table, columns(), column, code);
}

void t_parts_grid::apply_column_widths()
{
    // With no layout, no widths are applied.
    if (t_column_widths<23>* widths = parts_widths())
        apply_item_grid_widths(*this, widths->widths, widths->count);
}

void t_parts_grid::store_column_widths()
{
    if (t_column_widths<23>* widths = parts_widths())
        store_item_grid_widths(*this, widths->widths, widths->count);
}
