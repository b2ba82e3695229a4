#include "project/cutting_project.h"

// The linear-optimiser run of the project: the material-and-width groups of
// linear parts go through the shared group loop, which scales them and calls
// optimize_linear_group for each.
//
// Not built yet: feeding the linear optimiser (set_linear_parameters,
// optimize_linear_group), converting its bars into t_bar records
// (on_linear_finished) and the statistics of the bars
// (update_linear_statistics). Until then a group of linear parts places nothing,
// so a project that has linear parts reports status 9 for them.

t_run_summary t_cutting_project::run_linear_optimization()
{
    return run_material_groups(t_engine_run_kind::linear);
}

void t_cutting_project::set_linear_parameters(double)
{
}

void t_cutting_project::optimize_linear_group(const t_parts_list&, int64_t, const t_stock_list&, int64_t)
{
}

void t_cutting_project::on_linear_finished(int64_t)
{
}

void t_cutting_project::update_linear_statistics()
{
}
