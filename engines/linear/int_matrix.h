#ifndef TREVALO_ENGINES_LINEAR_INT_MATRIX_H
#define TREVALO_ENGINES_LINEAR_INT_MATRIX_H

#include <cstdint>

#include "engines/linear/row_matrix.h"

// A dense matrix of int32 entries stored as an array of owned rows.
struct t_int_matrix : t_row_matrix<int32_t> {};

#endif
