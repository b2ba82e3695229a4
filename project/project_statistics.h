#ifndef TREVALO_PROJECT_PROJECT_STATISTICS_H
#define TREVALO_PROJECT_PROJECT_STATISTICS_H

#include <cstdint>

struct t_cutting_project;

// The summaries that the statistics window, the printouts and Accept read
// from the 2-D results of a project: the stock used, the parts placed, the
// reusable and garbage wastes, the totals per material and the edge band
// totals. Each rebuild empties its lists first, so rebuilding again gives the
// same lists.

// Rebuilds rectangular_used_stock, rectangular_placed_parts,
// rectangular_reused_wastes, rectangular_garbage_wastes and
// rectangular_material_statistics from rectangular_results. Every layout
// counts with its quantity; a waste is offered to the two waste lists only
// when both its extents are above 0.
void update_rectangular_statistics(t_cutting_project& project);

// Rebuilds edge_bands: every named side of every placed piece adds its
// length (top and bottom) or width (left and right) times the layout's
// quantity to the band of that name.
void update_edge_band_usage(t_cutting_project& project);

// A converted waste cut to `digits` decimals (0 to 9; more decimals keep the
// value, fewer than 0 count as 0). The value is truncated toward zero, except
// that a value lying within rounding noise below the next step is taken as
// that step, so 0.57 stays 0.57 at two decimals instead of becoming 0.56.
// A value that is not finite is returned as it is.
double cut_waste_to_decimals(int32_t digits, double value);

#endif
