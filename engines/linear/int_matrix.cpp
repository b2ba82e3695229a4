/*
 * Allocates and frees a t_row_matrix of int32: allocate drops any old rows, then builds row_count
 * zeroed rows; non-positive sizes leave it empty, and clear zeroes rows and cols.
 */
#include "engines/linear/int_matrix.h"

void t_int_matrix::allocate(int32_t row_count, int32_t col_count)
{
    clear();
    if (row_count <= 0 || col_count <= 0)
        return;
    data = new int32_t*[row_count];
    for (int32_t r = 0; r < row_count; ++r)
        data[r] = new int32_t[col_count]();
    rows = row_count;
    cols = col_count;
}

void t_int_matrix::clear()
{
    if (data) {
        for (int32_t r = 0; r < rows; ++r)
            delete[] data[r];
        delete[] data;
    }
    data = nullptr;
    rows = 0;
    cols = 0;
}
