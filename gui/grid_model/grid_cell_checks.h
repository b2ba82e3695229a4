#pragma once

#include "data/interface_settings.h"

// The checks of one cell while the user edits it, judged from that cell
// alone: 1 when the proposed UTF-8 text (null and empty are acceptable) may
// stand in the column, 0 when not.
//   Length, Width: a mixed number or decimal not below `minimum` (within
//     1e-6);
//   Quantity: a whole number (the strict reader: leading blanks, sign and
//     zeros allowed) from 1 to the largest int32;
//   stock Price: a finite number of at least 0;
//   stock Priority: a whole number from 0 to the largest int32;
//   every other column: anything.
int validate_parts_cell(const char* text, int column, const t_parts_column_indices& indices, double minimum);
int validate_stock_cell(const char* text, int column, const t_stock_column_indices& indices, double minimum);
