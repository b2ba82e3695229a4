#ifndef TREVALO_ENGINES_LINEAR_REAL_MATRIX_H
#define TREVALO_ENGINES_LINEAR_REAL_MATRIX_H

#include "engines/linear/row_matrix.h"

// A dense matrix of doubles stored as an array of owned rows.
struct t_real_matrix : t_row_matrix<double> {};

#endif
