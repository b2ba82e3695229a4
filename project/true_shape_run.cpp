#include "project/cutting_project.h"

// The true-shape run of the project: the materials that have a free-form part
// or stock item go through the shared group loop, which calls
// optimize_true_shape_group for each.
//
// Not built yet: feeding the nester with outlines (set_true_shape_parameters,
// optimize_true_shape_group), converting its sheets into t_true_shape_sheet
// records (on_nesting_finished), the preparation slot
// (on_nesting_part_prepared) and the statistics of the sheets
// (update_true_shape_statistics). Until then a free-form group places nothing,
// so a project that has free-form parts reports status 9 for them.

t_run_summary t_cutting_project::run_true_shape_optimization()
{
    return run_material_groups(t_engine_run_kind::true_shape);
}

void t_cutting_project::set_true_shape_parameters()
{
}

void t_cutting_project::optimize_true_shape_group(const t_parts_list&, int64_t, const t_stock_list&, int64_t)
{
}

void t_cutting_project::on_nesting_finished(int64_t)
{
}

void t_cutting_project::on_nesting_part_prepared(int64_t)
{
}

void t_cutting_project::update_true_shape_statistics()
{
}
