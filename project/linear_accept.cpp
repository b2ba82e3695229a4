#include "project/accept_solution.h"
#include "project/cutting_project.h"

void accept_true_shape_results(t_cutting_project&, t_accept_report&)
{
}

void accept_linear_results(t_cutting_project&, t_accept_report&)
{
}

void append_linear_waste_stock(t_cutting_project&, t_stock_list&)
{
}

void undo_linear_accept(t_cutting_project&)
{
}
